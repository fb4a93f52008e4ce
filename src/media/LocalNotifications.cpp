/*
 * Picks two different reminder rows at random and hands them to NotificationMgr under fixed ids,
 * the first as plain text and the second with an icon. The remote switch and the row count are
 * checked first, so either both are handed over or none.
 */
#include "src/media/LocalNotifications.h"

#include <chrono>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "src/data/CloudConfig.h"
#include "src/data/TbNotificationList.h"
#include "src/notifications/NotificationMgr.h"
#include "src/toolkits/analytics/AnalyticsClock.h"

namespace Tile {

void LocalNotifications::RegisterPush() {
    if (!CloudConfig::nativeNotification()) return;
    std::vector<CsvData::TbNotification> rows = CsvData::TbNotificationList::List();
    // The first row drawn is taken out before the second draw, so one row would not be enough.
    if (rows.size() < 2) {
        engine::Log::Warning("[LocalNotifications] fewer than two reminder texts, none scheduled");
        return;
    }
    using namespace std::chrono;
    using Vantor::NotificationMgr;
    auto& random = engine::Random::Shared();
    const auto now = Vantor::Toolkits::AnalyticsClock::Now();
    const auto midnight = floor<days>(now);
    // The hour is rounded down before the comparison: 11:59 counts as 11 and gives 0, 12:00 gives
    // 24.
    const hours base = floor<hours>(now - midnight) < hours{12} ? hours{0} : hours{24};

    // A copy, because the erase below removes this row from the vector and shifts those behind it.
    const auto first = rows[static_cast<size_t>(random.Range(0, static_cast<int>(rows.size())))];
    std::erase_if(rows, [&](const auto& r) { return r.INDEX == first.INDEX; });
    NotificationMgr::SendNotification(NotificationMgr::NT_Type::Text, kFirstId, first.Title,
                                      first.Content, "", seconds{base + hours{11}}.count());

    const auto& second = rows[static_cast<size_t>(random.Range(0, static_cast<int>(rows.size())))];
    NotificationMgr::SendNotification(NotificationMgr::NT_Type::iconText, kSecondId, second.Title,
                                      second.Content, "icon.png",
                                      seconds{base + hours{19}}.count());
}

}  // namespace Tile
