// The reference for start-up: a bare Qt main window of the main window's size
// with a menu bar, and nothing of corecalc. With --chinese the menus and the
// title are Chinese, so the CJK font is loaded as in corecalc.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const bool chinese = argc > 1 && QByteArray(argv[1]) == "--chinese";
    QMainWindow window;
    window.setWindowTitle(chinese ? QStringLiteral("铁芯计算系统") : QStringLiteral("Core calculator"));
    const char* chineseMenus[] = {"环型铁芯", "阶梯铁芯", "C型铁芯", "喷涂", "帮助"};
    const char* latinMenus[] = {"Toroid", "Stepped", "C core", "Coating", "Help"};
    for (const char* caption : chinese ? chineseMenus : latinMenus) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(caption));
        for (int i = 1; i <= 4; ++i) menu->addAction(QString::fromUtf8(caption) + QString::number(i));
    }
    window.setCentralWidget(new QWidget);
    window.resize(774, 457 + 22);
    window.show();
    return app.exec();
}
