// corecalc-batch: one JSON line in, one JSON line out, in order. Exits 1 when
// any line was refused, 2 on a command line it does not understand. With
// --table it runs a design table instead (see table/table_command.h).
#include <iostream>
#include <string>
#include <string_view>
#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include "batch/batch.h"
#include "corecalc/version.h"
#include "table/table_command.h"

namespace {

constexpr std::string_view kUsage = R"usage(Usage: corecalc-batch [OPTION]
       corecalc-batch --table WINDOW --press BUTTON[,BUTTON...] [--tab N] [IN.csv [OUT.csv]]
Runs corecalc's calculator windows from JSON Lines: reads one JSON object per
line on standard input and writes one JSON line per input line, in order.

Input line:
  {"window": "Form1", "steps": [STEP, ...]}
each STEP applied in order to a freshly opened window:
  {"set": {"Text1": "30", ...}}    type texts into fields (cut to their length)
  {"choose": {"Combo1(0)": "B1"}}  choose a list item, or type into an editable list
  {"press": "Command2"}            click a button; every notice is answered OK
  {"focus": "Text1"}               give a field the focus
  {"key": "Enter"}                 a key in the focused field: Enter, +, Esc
  {"click": "Text8"}               click a field (focus, then its help window)

Answer line:
  {"window": ..., "fields": {every text field}, "lists": {...},
   "locked": [locked fields], "focus": ..., "notices": [{"title", "text"}],
   "opened": [windows opened]}
A line that cannot be run is answered {"error": "..."} and the next line runs.

With --table, runs one fresh window per CSV row instead and writes the inputs,
the results and the notices as CSV ('corecalc-batch --table --help').

Options:
  -h, --help     show this help and exit
  -v, --version  show the version and exit

Exit status: 0 when every line ran, 1 when a line was refused, 2 on a bad option.
Example:
  echo '{"window": "Form1", "steps": [{"set": {"Text1": "30", "Text2": "50",
    "Text3": "100", "Text8": "0.97"}}, {"press": "Command2"}]}' | corecalc-batch
)usage";

int runLines() {
    std::ios::sync_with_stdio(false);
    bool anyRefused = false;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const corecalc::BatchAnswer answer = corecalc::runBatchLine(line);
        anyRefused = anyRefused || answer.refused;
        std::cout << answer.json << '\n';
    }
    std::cout.flush();
    return anyRefused ? 1 : 0;
}

}  // namespace

int main(int argc, char* argv[]) {
#ifdef _WIN32
    // Bytes in and out as on Linux: text mode would write "\r\n" and stop
    // reading at a Ctrl-Z. The loop in runLines drops a "\r" before "\n".
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
#endif
    if (argc == 1) return runLines();
    const std::string_view first = argv[1];
    if (first == "-h" || first == "--help") {
        std::cout << kUsage;
        return 0;
    }
    if (first == "-v" || first == "--version") {
        std::cout << "corecalc-batch " << corecalc::kVersion << '\n';
        return 0;
    }
    // Everything else is the table command's, which refuses what it does not know.
    return corecalc::runTableCommand(argc, argv);
}
