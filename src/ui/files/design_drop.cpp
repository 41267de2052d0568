#include "ui/files/design_drop.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QPointer>
#include <QUrl>
#include <QWidget>

#include "ui/files/file_menu.h"
#include "workfile/design_file.h"

namespace corecalc::ui {
namespace {

// The local design files a drag carries; empty when it carries anything else.
QStringList designFiles(const QMimeData* data) {
    QStringList files;
    if (data == nullptr || !data->hasUrls()) return files;
    const QString suffix = QString::fromUtf8(kDesignSuffix);
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || !url.toLocalFile().endsWith(suffix, Qt::CaseInsensitive)) return {};
        files << url.toLocalFile();
    }
    return files;
}

// Seen before any widget of a window that takes designs, the fields included.
class DesignDrops : public QObject {
public:
    explicit DesignDrops(QObject* parent) : QObject(parent) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) return false;
        if (!watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (window == nullptr || !window->property(kTakesDesigns).toBool()) return false;
        auto* drop = static_cast<QDropEvent*>(event);
        const QStringList files = designFiles(drop->mimeData());
        if (files.isEmpty()) return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (type == QEvent::Drop) {
            // Opened once the drag is over: a notice must not hold the file manager's drag.
            const QPointer<QWidget> parent(window);
            QMetaObject::invokeMethod(
                qApp,
                [parent, files] {
                    for (const QString& file : files) openDesign(parent.data(), file);
                },
                Qt::QueuedConnection);
        }
        return true;
    }

public:
    static constexpr const char* kTakesDesigns = "corecalcTakesDesigns";
};

}  // namespace

void acceptDesignDrops(QWidget& window) {
    static QPointer<DesignDrops> filter;
    if (filter == nullptr) {
        filter = new DesignDrops(qApp);
        qApp->installEventFilter(filter);
    }
    window.setProperty(DesignDrops::kTakesDesigns, true);
    window.setAcceptDrops(true);
}

}  // namespace corecalc::ui
