#include "ui/user_settings.h"

#include <QString>

namespace corecalc::ui {

QSettings userSettings() {
    // Named in full: without an organisation name QSettings() writes under
    // "Unknown Organization" and reports an access error.
    return QSettings(QSettings::UserScope, QStringLiteral("corecalc"), QStringLiteral("corecalc"));
}

}  // namespace corecalc::ui
