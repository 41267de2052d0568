/*
 * Shows a modal form with one line edit per project-info key, filled from the window's info;
 * designer and company fall back to the last values kept in the user settings. On OK, each trimmed
 * entry is checked by setInfoEntry into a fresh ProjectInfo. The first problem shows a notice,
 * focuses its field and keeps the dialog open. A result that differs from the window's info is
 * stored there and marks the window changed. The remembered entries go back to the settings on
 * every accepted OK.
 */
#include "ui/files/info_dialog.h"

#include <QDate>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <map>
#include <string>

#include "ui/notice_box.h"
#include "ui/sheet_window.h"
#include "ui/user_settings.h"
#include "workfile/project_info.h"

namespace corecalc::ui {
namespace {

// The entries remembered between designs, by their key in the design file.
const char* const kRemembered[] = {"designer", "company"};

// For example, "designer" gives the settings key "projectInfo/designer".
QString settingsKey(const char* key) {
    return QStringLiteral("projectInfo/") + QLatin1String(key);
}

// Fills only empty entries, so a design's own designer and company win over the remembered ones.
ProjectInfo withRememberedDefaults(ProjectInfo info) {
    const QSettings settings = userSettings();
    for (const char* key : kRemembered) {
        std::string& value = info.*(findProjectInfoKey(key)->member);
        if (value.empty()) value = settings.value(settingsKey(key)).toString().toStdString();
    }
    return info;
}

// Empty entries are skipped, so clearing a field keeps the earlier default instead of erasing it.
void remember(const ProjectInfo& info) {
    QSettings settings = userSettings();
    for (const char* key : kRemembered) {
        const std::string& value = info.*(findProjectInfoKey(key)->member);
        if (!value.empty()) settings.setValue(settingsKey(key), QString::fromStdString(value));
    }
}

}  // namespace

void editProjectInfo(SheetWindow& window) {
    QDialog dialog(&window);
    dialog.setWindowTitle(QStringLiteral("方案信息 - ") + QString::fromStdString(window.desc().caption));
    auto* form = new QFormLayout;
    std::map<const ProjectInfoKey*, QLineEdit*> edits;
    // The form shows the filled defaults. Pressing OK without touching anything can therefore turn
    // an empty designer into the remembered one and mark the window changed.
    const ProjectInfo shown = withRememberedDefaults(window.projectInfo());
    for (const ProjectInfoKey& key : projectInfoKeys()) {
        auto* edit = new QLineEdit(QString::fromStdString(shown.*(key.member)), &dialog);
        edit->setObjectName(QLatin1String(key.key));
        edit->setMaxLength(static_cast<int>(kInfoTextLimit / 3));  // CJK text: three bytes a character
        if (key.date) {
            edit->setPlaceholderText(QStringLiteral("yyyy-MM-dd，如 ") +
                                     QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            // Ten is the length of yyyy-MM-dd.
            edit->setMaxLength(10);
        }
        form->addRow(QString::fromUtf8(key.label) + QStringLiteral("："), edit);
        edits[&key] = edit;
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("取消"));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(form);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The lambda runs only while exec below is blocking, so its references to dialog, edits and
    // window stay valid.
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, [&] {
        // Starts empty, so every entry comes from the form and nothing carries over from the old
        // info.
        ProjectInfo info;
        for (const auto& [key, edit] : edits) {
            const std::string problem = setInfoEntry(info, key->key, edit->text().trimmed().toStdString());
            if (!problem.empty()) {
                presentNotice(&dialog, {problem + "。", std::string("方案信息")});
                edit->setFocus();
                return;
            }
        }
        // Compared with the window's info, not with the shown defaults.
        if (info != window.projectInfo()) {
            window.setProjectInfo(info);
            window.markChanged();  // the cover is part of the design: asked for on close, kept on recovery
        }
        remember(info);
        dialog.accept();
    });
    dialog.exec();
}

}  // namespace corecalc::ui
