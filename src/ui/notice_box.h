#pragma once
#include <QWidget>
#include <functional>

#include "sheet/notices.h"

namespace corecalc::ui {

// Shows a notice as an application-modal warning box with one OK button and
// returns when it is dismissed.
void showNoticeBox(QWidget* parent, const Notice& notice);

// Tests replace the box (which would wait for a click) with their own
// presenter; an empty function restores the box.
using NoticePresenter = std::function<void(QWidget* parent, const Notice& notice)>;
void setNoticePresenter(NoticePresenter presenter);
void presentNotice(QWidget* parent, const Notice& notice);

}  // namespace corecalc::ui
