#include "ui/application.h"

#include <QStyleFactory>

#include "corecalc/version.h"
#include "sheet/notices.h"
#include "ui/drawings.h"
#include "ui/fonts.h"

namespace corecalc::ui {

void setUpApplication(QApplication& app) {
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    app.setApplicationName(QStringLiteral("corecalc"));
    app.setApplicationVersion(QString::fromLatin1(kVersion));
    app.setDesktopFileName(QString::fromLatin1(kAppId));
    app.setApplicationDisplayName(QString());
    app.setWindowIcon(applicationIcon());
    installDefaultFont();
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace corecalc::ui
