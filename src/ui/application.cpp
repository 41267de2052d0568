#include "ui/application.h"

#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "corecalc/version.h"
#include "sheet/notices.h"
#include "ui/drawings.h"
#include "ui/fonts.h"
#include "ui/panel_style.h"

namespace corecalc::ui {
namespace {

// Qt's own texts (the notice button, a field's context menu) in Simplified
// Chinese whatever the machine's locale: from a "translations" folder next to
// the program (as the Windows package ships it), else from Qt's.
void installQtTranslations(QApplication& app) {
    auto* translator = new QTranslator(&app);
    const QString folders[] = {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
    for (const QString& folder : folders) {
        if (translator->load(QStringLiteral("qtbase_zh_CN"), folder)) {
            app.installTranslator(translator);
            return;
        }
    }
    // Not found: Qt's English texts, still usable.
}

}  // namespace

void setUpApplication(QApplication& app) {
    app.setStyle(new PanelCacheStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    app.setApplicationName(QStringLiteral("corecalc"));
    app.setApplicationVersion(QString::fromLatin1(kVersion));
    app.setDesktopFileName(QString::fromLatin1(kAppId));
    app.setApplicationDisplayName(QString());
    app.setWindowIcon(applicationIcon());
    installDefaultFont();
    installQtTranslations(app);
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace corecalc::ui
