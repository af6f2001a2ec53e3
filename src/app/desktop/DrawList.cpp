/*
 * Orders draw items in place by squared distance, which ranks them just as the true distance
 * would: 3 and 5 compare as 9 and 25.
 */
#include "app/desktop/DrawList.h"

#include <algorithm>

namespace app::desktop {

void sortFrontToBack(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance < b.distance; });
}

void sortBackToFront(std::vector<DrawItem>& items) {
    std::stable_sort(items.begin(), items.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

}  // namespace app::desktop
