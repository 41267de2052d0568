# The application icon: packaging/linux/corecalc.svg is the drawing; the PNG
# sizes are rendered from it at build time with rsvg-convert (librsvg2-bin), so
# the programs embed bitmaps and need no SVG support at run time.
set(CORECALC_ICON_SVG ${PROJECT_SOURCE_DIR}/packaging/linux/corecalc.svg)
set(CORECALC_ICON_DIR ${PROJECT_BINARY_DIR}/icons)
set(CORECALC_ICON_SIZES 16 22 24 32 48 64 128 256)

# corecalc_render_icon(OUT_VAR): adds the rendering commands to the calling
# directory and sets OUT_VAR to the PNG files, one per size (corecalc-SIZE.png).
function(corecalc_render_icon out_var)
  find_program(RSVG_CONVERT rsvg-convert REQUIRED)
  set(pngs)
  foreach(size ${CORECALC_ICON_SIZES})
    set(png ${CORECALC_ICON_DIR}/corecalc-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${CORECALC_ICON_DIR}
      COMMAND ${RSVG_CONVERT} --width=${size} --height=${size} --keep-aspect-ratio --output=${png} ${CORECALC_ICON_SVG}
      DEPENDS ${CORECALC_ICON_SVG}
      COMMENT "Rendering the ${size}x${size} icon"
      VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(${out_var} ${pngs} PARENT_SCOPE)
endfunction()
