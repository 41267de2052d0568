#include "ui/application.h"

#include <QStyleFactory>

#include "sheet/notices.h"
#include "ui/drawings.h"
#include "ui/fonts.h"

namespace corecalc::ui {

void setUpApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("corecalc"));
    app.setApplicationDisplayName(QString());
    app.setWindowIcon(applicationIcon());
    installDefaultFont();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace corecalc::ui
