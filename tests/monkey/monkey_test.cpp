// A monkey on Qt's offscreen platform: for every window of the catalogue,
// thousands of random key presses (digits, '.', '-', '+', Enter, Tab, letters,
// a CJK character, Backspace), clicks on fields, buttons and tabs, with every
// notice answered at once. A window joins by being registered; no test code
// names it.
//
// What is checked after every single event: the sheet of the real window is
// exactly what its model gives. Before the event the window's sheet state
// (texts, locks, lists, focus) is copied into a fresh FormSheet of the same
// window; the event's meaning is applied to that copy (a click on a button is
// press(), a click on a field is click(), Enter is keyEnter(), '+' in a
// navigating field is keyPlus(), a typed character is type() of the widget's
// new text into the focused field); then both must agree field by field.
// FormSheet is deterministic and the copy starts from the same state, so the
// only fields a button may change are the ones its action writes: anything
// else the binding changed (a stray edit signal, a stale widget text written
// back, a focus event unlocking a field) shows as a difference. A typed
// character can change only the focused field and never a locked one (the
// model's type() ignores locked fields). Besides: the widgets mirror the
// sheet, texts keep to their maximum length, the notices shown are the
// model's, windows the model opened are open, and no window (help windows
// included) is open twice.
//
// Seeds are fixed, so a failure names the window, the event number and the
// events before it, and happens again on the next run.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cctype>
#include <deque>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sheet/recording_host.h"
#include "sheet/utf8.h"
#include "shell/catalogue.h"
#include "support/qt_environment.h"
#include "ui/application.h"
#include "ui/notice_box.h"
#include "ui/open_windows.h"
#include "ui/sheet_window.h"
#include "ui/widgets.h"

namespace corecalc::ui {
namespace {

constexpr int kEventsPerWindow = 4000;

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new testing::QtEnvironment);

// The differences between two states, one line each; empty when equal.
std::string differences(const WindowDesc& desc, const SheetState& real, const SheetState& model) {
    std::ostringstream out;
    for (std::size_t i = 0; i < desc.fields.size(); ++i) {
        if (real.texts[i] != model.texts[i])
            out << "  " << desc.fields[i].name << " text \"" << real.texts[i] << "\", model \""
                << model.texts[i] << "\"\n";
        if (real.locks[i] != model.locks[i])
            out << "  " << desc.fields[i].name << (real.locks[i] ? " locked" : " unlocked")
                << ", model not\n";
    }
    for (std::size_t i = 0; i < desc.lists.size(); ++i)
        if (real.lists[i] != model.lists[i])
            out << "  " << desc.lists[i].name << " \"" << real.lists[i] << "\", model \"" << model.lists[i]
                << "\"\n";
    if (real.focus != model.focus) out << "  focus " << real.focus << ", model " << model.focus << "\n";
    return out.str();
}

// A fresh sheet of the same window holding a copy of another sheet's state.
class ModelSheet {
public:
    explicit ModelSheet(const FormSheet& real) : sheet_(real.desc(), host_) {
        const WindowDesc& desc = real.desc();
        for (std::size_t i = 0; i < desc.lists.size(); ++i) {
            const std::string& text = real.listTextAt(static_cast<int>(i));
            if (text != sheet_.listTextAt(static_cast<int>(i))) sheet_.choose(desc.lists[i].name, text);
        }
        if (!real.focused().empty() && real.focused() != sheet_.focused()) sheet_.focusGained(real.focused());
        for (std::size_t i = 0; i < desc.fields.size(); ++i) {
            const std::string& name = desc.fields[i].name;
            sheet_.unlock(name);
            sheet_.type(name, real.fieldText(static_cast<int>(i)));
            if (real.fieldLocked(static_cast<int>(i))) sheet_.lock(name);
        }
    }
    FormSheet& sheet() { return sheet_; }
    const RecordingHost& host() const { return host_; }

private:
    RecordingHost host_;
    FormSheet sheet_;
};

int characters(const std::string& text) {
    return static_cast<int>(utf8::characterCount(text));
}

struct Key {
    Qt::Key key;
    QString text;
    const char* label;
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
};

// The keys the monkey presses at random.
const std::vector<Key>& keys() {
    static const std::vector<Key> table = [] {
        std::vector<Key> k;
        static const char* const digits[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
        for (int d = 0; d < 10; ++d) k.push_back({Qt::Key(Qt::Key_0 + d), QString::number(d), digits[d]});
        k.push_back({Qt::Key_Period, ".", "."});
        k.push_back({Qt::Key_Minus, "-", "-"});
        k.push_back({Qt::Key_Plus, "+", "+"});
        k.push_back({Qt::Key_Return, "\r", "Enter"});
        k.push_back({Qt::Key_Tab, "\t", "Tab"});
        k.push_back({Qt::Key_E, "e", "e"});
        k.push_back({Qt::Key_A, "a", "a"});
        k.push_back({Qt::Key_X, "x", "x"});
        k.push_back({Qt::Key_Space, " ", "space"});
        k.push_back({Qt::Key_Backspace, "\b", "Backspace"});
        k.push_back({Qt::Key_unknown, QString::fromUtf8("高"), "高"});
        return k;
    }();
    return table;
}

const Key kSelectAll{Qt::Key_A, QString(), "Ctrl+A", Qt::ControlModifier};
const Key kNextItem{Qt::Key_Down, QString(), "Down"};  // on a list: the next item
const Key kPreviousItem{Qt::Key_Up, QString(), "Up"};

// The key that types a character of a number text.
const Key& keyFor(char c) {
    for (const Key& key : keys())
        if (key.text.size() == 1 && key.text[0] == QLatin1Char(c)) return key;
    return keys().front();
}

// Texts an engineer would type, so that buttons get to compute.
const std::vector<std::string>& plausibleNumbers() {
    static const std::vector<std::string> texts = {"30", "50", "100", "0.97", "220", "1000", "12.5", "0.5",
                                                   "2",  "45", "1e3", "0",    "-3",  "7.65", ".8",   "150"};
    return texts;
}

class Monkey {
public:
    Monkey(const std::string& window, std::uint32_t seed) : name_(window), random_(seed) {
        setNoticePresenter([this](QWidget*, const Notice& notice) { shown_.push_back(notice); });
    }
    ~Monkey() { setNoticePresenter({}); }

    // Runs the events; stops at the first broken invariant and reports it.
    void run(int events) {
        while (event_ < events && !failed_) {
            if (!ensureOpen()) return;
            step();
        }
    }

private:
    bool ensureOpen() {
        if (window_ != nullptr) return true;
        window_ = OpenWindows::instance().open(name_);
        if (window_ == nullptr) {
            ADD_FAILURE() << name_ << " does not open";
            return false;
        }
        activate();
        fields_.clear();
        buttons_.clear();
        lists_.clear();
        tabs_.clear();
        for (const FieldSpec& field : window_->desc().fields)
            fields_.push_back(qobject_cast<FieldEdit*>(window_->control(field.name)));
        for (const ButtonSpec& button : window_->desc().buttons)
            buttons_.push_back(qobject_cast<QPushButton*>(window_->control(button.name)));
        for (const ListSpec& list : window_->desc().lists)
            lists_.push_back(qobject_cast<QComboBox*>(window_->control(list.name)));
        for (const TabsSpec& tabs : window_->desc().tabs)
            tabs_.push_back(qobject_cast<QTabWidget*>(window_->control(tabs.name)));
        return true;
    }

    void activate() {
        if (window_ == nullptr || QApplication::activeWindow() == window_) return;
        window_->activateWindow();
        QApplication::processEvents();
    }

    template <typename Widget>
    Widget* pickVisible(const std::vector<Widget*>& widgets) {
        std::vector<Widget*> visible;
        for (Widget* widget : widgets)
            if (widget != nullptr && widget->isVisible() && widget->isEnabled()) visible.push_back(widget);
        if (visible.empty()) return nullptr;
        return visible[std::uniform_int_distribution<std::size_t>(0, visible.size() - 1)(random_)];
    }

    void step() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(random_);
        if (roll < 3) {
            fillEntries();
        } else if (roll < 62) {
            const auto& table = keys();
            pressKey(table[std::uniform_int_distribution<std::size_t>(0, table.size() - 1)(random_)]);
        } else if (roll < 82) {
            if (FieldEdit* field = pickVisible(fields_)) clickField(field);
        } else if (roll < 92) {
            if (QPushButton* button = pickVisible(buttons_)) clickButton(button);
        } else if (roll < 96) {
            if (QComboBox* list = pickVisible(lists_))
                pressKeyOn(list, roll % 2 == 0 ? kNextItem : kPreviousItem);
        } else if (QTabWidget* tabs = pickVisible(tabs_)) {
            const auto index =
                static_cast<std::size_t>(std::find(tabs_.begin(), tabs_.end(), tabs) - tabs_.begin());
            switchTab(index, std::uniform_int_distribution<int>(0, tabs->count() - 1)(random_));
        }
    }

    // Every entry field in sight gets a plausible number, typed as a user
    // would: click, select all, type. Each of those is an event of its own.
    void fillEntries() {
        const std::vector<FieldEdit*> fields = fields_;
        for (FieldEdit* field : fields) {
            if (failed_ || window_ == nullptr) return;
            if (!field->isVisible() || field->isReadOnly()) continue;
            if (window_->desc().field(field->fieldName())->kind != FieldKind::Entry) continue;
            clickField(field);
            if (failed_ || window_ == nullptr || window_->focusWidget() != field) continue;
            pressKey(kSelectAll);
            const auto& texts = plausibleNumbers();
            for (const char c :
                 texts[std::uniform_int_distribution<std::size_t>(0, texts.size() - 1)(random_)]) {
                if (failed_ || window_ == nullptr) return;
                pressKey(keyFor(c));
            }
        }
    }

    // The widget of the window that has the keyboard focus, else the window.
    QWidget* keyTarget() const {
        QWidget* focus = window_->focusWidget();
        return focus != nullptr ? focus : window_;
    }

    void pressKey(const Key& key) { pressKeyOn(keyTarget(), key); }

    void pressKeyOn(QWidget* target, const Key& key) {
        const auto* field = qobject_cast<FieldEdit*>(target);
        const auto* button = qobject_cast<QPushButton*>(target);
        auto* combo = qobject_cast<QComboBox*>(target);
        const bool wasLocked = field != nullptr && window_->sheet().isLocked(field->fieldName());
        const std::string textBefore =
            field != nullptr ? window_->sheet().text(field->fieldName()) : std::string();
        const std::string what = std::string("key ") + key.label + " on " + describe(target);

        before();
        if (key.key == Qt::Key_unknown)  // a character no key code stands for: send its text
            QTest::sendKeyEvent(QTest::Click, target, key.key, key.text, key.modifiers);
        else
            QTest::keyClick(target, key.key, key.modifiers);
        after(what, [&](ModelSheet& model) {
            if (key.key == Qt::Key_Return) {
                if (button != nullptr) model.sheet().focusGained(button->objectName().toStdString());
                model.sheet().keyEnter();
            } else if (key.key == Qt::Key_Space && button != nullptr) {
                model.sheet().press(button->objectName().toStdString());  // Space clicks a focused button
            } else if (key.key == Qt::Key_Plus && field != nullptr && navigates(field->fieldName())) {
                model.sheet().keyPlus();
            } else if (field != nullptr) {
                model.sheet().type(field->fieldName(), window_->sheet().text(field->fieldName()));
            } else if (combo != nullptr) {
                const std::string list = combo->objectName().toStdString();
                model.sheet().choose(list, window_->sheet().listText(list));
            }
        });
        if (failed_ || field == nullptr || !wasLocked || key.key == Qt::Key_Return || key.key == Qt::Key_Plus)
            return;
        if (window_ != nullptr && window_->sheet().text(field->fieldName()) != textBefore)
            fail(what + ": a locked field took typing");
    }

    void clickField(FieldEdit* field) {
        const std::string name = field->fieldName();
        before();
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, field->rect().center());
        after("click " + name, [&](ModelSheet& model) { model.sheet().click(name); });
    }

    void clickButton(QPushButton* button) {
        const std::string name = button->objectName().toStdString();
        before();
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        after("click " + name, [&](ModelSheet& model) { model.sheet().press(name); });
    }

    void switchTab(std::size_t tabsIndex, int page) {
        QTabBar* bar = tabs_[tabsIndex]->tabBar();
        before();
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(page).center());
        after("page " + window_->desc().tabs[tabsIndex].name + "/" + std::to_string(page),
              [](ModelSheet&) {});
    }

    bool navigates(const std::string& field) const {
        const FieldSpec* desc = window_->desc().field(field);
        return desc != nullptr && (!desc->enterTo.empty() || !desc->plusTo.empty());
    }

    static std::string describe(QWidget* widget) {
        const std::string name = widget->objectName().toStdString();
        return name.empty() ? widget->metaObject()->className() : name;
    }

    void before() {
        model_ = std::make_unique<ModelSheet>(window_->sheet());
        const std::string copied =
            differences(window_->desc(), window_->sheet().state(), model_->sheet().state());
        if (!copied.empty()) fail("the model copy differs before the event:\n" + copied);
        shown_.clear();
    }

    // Applies the event's meaning to the model and compares.
    template <typename ModelStep>
    void after(const std::string& what, ModelStep&& apply) {
        log(what);
        if (failed_) return;
        const WindowDesc& desc = window_->desc();
        apply(*model_);

        // What the window's own actions and the toolkit did after the event:
        // a closing window goes, an opened window takes the activation.
        const bool closing = model_->host().closeRequests > 0;
        QPointer<SheetWindow> alive(window_);
        if (closing || !model_->host().opened.empty()) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        for (const std::string& opened : model_->host().opened)
            if (findWindow(opened) != nullptr && OpenWindows::instance().find(opened) == nullptr)
                return fail(what + ": " + opened + " did not open");
        checkOneInstanceEach(what);
        if (shown_ != model_->host().notices)
            return fail(what + ": the notices shown are not the model's (" + std::to_string(shown_.size()) +
                        " vs " + std::to_string(model_->host().notices.size()) + ")");
        if (alive.isNull()) {  // closed by its own action: open it afresh
            if (!closing) return fail(what + ": the window closed by itself");
            window_ = nullptr;
            return;
        }
        activate();
        followToolkitFocus();

        const std::string diff = differences(desc, window_->sheet().state(), model_->sheet().state());
        if (!diff.empty()) return fail(what + ": the window's sheet is not the model's:\n" + diff);
        checkWidgetsMirrorSheet(what);
    }

    // Focus moved by the toolkit (Tab, a page switch, a window coming back to
    // the front) reaches the sheet as focusGained; the model follows it.
    void followToolkitFocus() {
        QWidget* focus = window_->focusWidget();
        if (focus == nullptr) return;
        // A list takes the focus too (in an editable one, its line edit has it).
        if (auto* combo = qobject_cast<QComboBox*>(focus->parentWidget())) focus = combo;
        const std::string name = focus->objectName().toStdString();
        const bool ours = window_->desc().field(name) != nullptr || window_->desc().button(name) != nullptr ||
                          window_->desc().list(name) != nullptr;
        if (ours && model_->sheet().focused() != name) model_->sheet().focusGained(name);
    }

    void checkWidgetsMirrorSheet(const std::string& what) {
        const FormSheet& sheet = window_->sheet();
        for (std::size_t i = 0; i < fields_.size(); ++i) {
            const FieldSpec& desc = window_->desc().fields[i];
            const std::string text = sheet.fieldText(static_cast<int>(i));
            if (fields_[i]->text().toStdString() != text)
                return fail(what + ": widget " + desc.name + " shows \"" + fields_[i]->text().toStdString() +
                            "\", sheet holds \"" + text + "\"");
            if (fields_[i]->isReadOnly() != sheet.fieldLocked(static_cast<int>(i)))
                return fail(what + ": widget " + desc.name + " read-only differs from the sheet's lock");
            if (desc.maxLength > 0 && characters(text) > desc.maxLength)
                return fail(what + ": " + desc.name + " holds more than its maximum length");
        }
    }

    void checkOneInstanceEach(const std::string& what) {
        std::map<QString, int> open;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && qobject_cast<SheetWindow*>(widget) != nullptr)
                ++open[widget->objectName()];
        for (const auto& [name, count] : open)
            if (count > 1)
                return fail(what + ": " + name.toStdString() + " is open " + std::to_string(count) +
                            " times");
    }

    void log(const std::string& what) {
        recent_.push_back(std::to_string(++event_) + ": " + what);
        if (recent_.size() > 25) recent_.pop_front();
    }

    void fail(const std::string& message) {
        failed_ = true;
        std::string events;
        for (const std::string& line : recent_) events += "    " + line + "\n";
        ADD_FAILURE() << name_ << ", event " << event_ << ": " << message << "\n  last events:\n" << events;
    }

    std::string name_;
    std::mt19937 random_;
    QPointer<SheetWindow> window_;
    std::vector<FieldEdit*> fields_;
    std::vector<QPushButton*> buttons_;
    std::vector<QComboBox*> lists_;
    std::vector<QTabWidget*> tabs_;
    std::unique_ptr<ModelSheet> model_;
    std::vector<Notice> shown_;
    std::deque<std::string> recent_;
    int event_ = 0;
    bool failed_ = false;
};

// Qt frees the date editor a calendar opens when digits are typed into it
// only once the date is confirmed or cancelled, not when the calendar goes
// (QCalendarTextNavigator keeps it by a bare pointer): cancel it before the
// windows close, so that LeakSanitizer does not see Qt's leak.
void cancelCalendarTyping() {
    for (QWidget* widget : QApplication::allWidgets())
        if (auto* calendar = qobject_cast<QCalendarWidget*>(widget))
            if (auto* view = calendar->findChild<QAbstractItemView*>()) QTest::keyClick(view, Qt::Key_Escape);
}

class MonkeyTest : public ::testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        cancelCalendarTyping();
        for (QWidget* widget : QApplication::topLevelWidgets()) widget->close();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

// A fixed seed per window, the same on every machine and every run.
std::uint32_t seedOf(const std::string& window) {
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (const char c : window) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
}

// QTest warns of every key a widget leaves unhandled (Enter where nothing
// takes it, say), and the offscreen platform of every raise(); for a monkey
// that is the normal case, not news.
QtMessageHandler previousHandler = nullptr;
void quietMonkeyNoise(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("event not accepted by receiving widget"))) return;
    if (message.startsWith(QLatin1String("This plugin does not support"))) return;
    if (previousHandler != nullptr) previousHandler(type, context, message);
}

TEST_P(MonkeyTest, RandomKeysAndClicksKeepTheSheetAsItsModelSays) {
    const std::string& window = GetParam();
    previousHandler = qInstallMessageHandler(quietMonkeyNoise);
    Monkey monkey(window, seedOf(window));
    monkey.run(kEventsPerWindow);
    qInstallMessageHandler(previousHandler);
}

// Every window of the catalogue; the test is named after it.
INSTANTIATE_TEST_SUITE_P(EveryWindow, MonkeyTest, ::testing::ValuesIn(windowNames()),
                         testing::windowTestName);

}  // namespace
}  // namespace corecalc::ui
