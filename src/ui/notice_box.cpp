/*
 * Shows notices through a replaceable presenter kept in a function-local static, or through a
 * modal warning box when no presenter is set.
 */
#include "ui/notice_box.h"

#include <QMessageBox>

namespace corecalc::ui {
namespace {

NoticePresenter& presenter() {
    static NoticePresenter instance;
    return instance;
}

}  // namespace

void showNoticeBox(QWidget* parent, const Notice& notice) {
    // A notice without a title of its own gets the application title.
    const QString title = QString::fromStdString(notice.title.value_or(kApplicationTitle));
    QString text = QString::fromStdString(notice.text);
    // Windows line breaks become plain newlines before the text is shown.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);  // the leading blanks of a notice are part of its text
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void setNoticePresenter(NoticePresenter replacement) {
    presenter() = std::move(replacement);
}

void presentNotice(QWidget* parent, const Notice& notice) {
    // An empty std::function tests false, so the box is used after the presenter is reset.
    if (presenter())
        presenter()(parent, notice);
    else
        showNoticeBox(parent, notice);
}

}  // namespace corecalc::ui
