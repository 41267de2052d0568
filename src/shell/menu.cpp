/*
 * Holds the main window's menu as a fixed tree: top-level items in display order, where the parent
 * of a sub-menu opens no window and lists its entries as children.
 */
#include "shell/menu.h"

namespace corecalc {

const std::vector<MenuItem>& mainMenu() {
    // Built once on the first call and returned by reference, so every caller shares the same
    // tree.
    static const std::vector<MenuItem> menu{
        {"FA", "环型铁芯", "", {{"FA1", "变压器铁芯", "Form1", {}}, {"FA2", "互感器铁芯", "Form3", {}}}},
        {"FL", "电感铁芯", "Form21", {}},
        {"FB", "C型铁芯", "Form2", {}},
        {"FC", "单相阶梯", "Form4", {}},
        {"FD", "三相铁芯", "Form5", {}},
        {"FE",
         "R型/O型铁芯",
         "",
         {{"FE1", "R型铁芯", "Form6", {}}, {"FE2", "OA型铁芯", "Form7", {}}, {"FE3", "OB型铁芯", "Form12", {}}}},
        {"FG",
         "喷涂费计算",
         "",
         {{"FG1", "环型喷涂", "Form9", {}},
          {"FG2", "C型喷涂", "Form10", {}},
          {"FG3", "OA型喷涂", "Form11", {}},
          {"FG4", "OB型喷涂", "Form13", {}}}},
        {"RI", "日历", "日期", {}},
        {"K", "关于系统", "Form8", {}},
    };
    return menu;
}

}  // namespace corecalc
