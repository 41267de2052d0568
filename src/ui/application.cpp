#include "ui/application.h"

#include <QEvent>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>

#include "corecalc/version.h"
#include "sheet/notices.h"
#include "ui/art/drawings.h"
#include "ui/art/fonts.h"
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

// Making the icon's sizes from the embedded pixels and handing every size to
// the window system is a noticeable part of the start-up, and nothing on
// screen needs the icon before the first window is drawn. So it is set once
// the first paint is done.
class IconAfterFirstPaint : public QObject {
public:
    explicit IconAfterFirstPaint(QApplication& app) : QObject(&app) { app.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            qApp->removeEventFilter(this);
            // Queued: runs after this paint is finished and shown.
            QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(applicationIcon()); });
            deleteLater();
        }
        return false;
    }
};

}  // namespace

void setUpApplication(QApplication& app) {
    app.setStyle(new PanelCacheStyle(QStyleFactory::create(QStringLiteral("Fusion"))));
    app.setApplicationName(QStringLiteral("corecalc"));
    app.setApplicationVersion(QString::fromLatin1(kVersion));
    app.setDesktopFileName(QString::fromLatin1(kAppId));
    app.setApplicationDisplayName(QString());
    new IconAfterFirstPaint(app);
    installDefaultFont();
    installQtTranslations(app);
    app.setQuitOnLastWindowClosed(true);
}

}  // namespace corecalc::ui
