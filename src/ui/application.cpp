#include "ui/application.h"

#include <QStyleFactory>

#include "sheet/notices.h"
#include "ui/drawings.h"
#include "ui/fonts.h"
#include "ui/panel_style.h"

namespace corecalc::ui {

void setUpApplication(QApplication& app) {
    app.setStyle(new PanelCacheStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    app.setApplicationName(QStringLiteral("corecalc"));
    app.setApplicationDisplayName(QString());
    app.setWindowIcon(applicationIcon());
    installDefaultFont();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace corecalc::ui
