#include "store/shot_store.h"

#include <algorithm>
#include <limits>

#include "core/text.h"

namespace tandrel {

void ShotStore::Recreate() {
    records_.clear();
    records_.emplace_back();
    exact_.clear();
    folded_.clear();
    sorted_.clear();
}

int32_t ShotStore::Find(const std::string& number, bool sorted) const {
    const auto& index = sorted ? folded_ : exact_;
    const auto it = index.find(sorted ? FoldUpper(number) : number);
    return it == index.end() ? 0 : it->second;
}

std::string ShotStore::SortKey(const std::string& number) {
    const std::string padded = "00000000" + number;
    // The empty number (made only of zeros) has just the eight padding characters.
    const size_t keep = std::min<size_t>(padded.size(), 9);
    return FoldUpper(std::string_view(padded).substr(padded.size() - keep));
}

int32_t ShotStore::Create(const std::string& number, bool sorted) {
    const auto n = static_cast<int32_t>(records_.size());
    records_.emplace_back();
    records_.back().PointNumber = number;

    int32_t previous = n - 1;
    int32_t following = 0;
    if (sorted) {
        folded_.emplace(FoldUpper(number), n);
        // Keys shorter than nine bytes (only the empty number) end in NULs, which sort first
        // just as the shorter string would.
        SortKeyBytes key{};
        const std::string text = SortKey(number);
        std::copy(text.begin(), text.end(), key.begin());
        // Points with equal keys keep their order of creation: insert after all of them.
        const auto next = sorted_.upper_bound({key, std::numeric_limits<int32_t>::max()});
        following = next != sorted_.end() ? next->second : 0;
        previous = next != sorted_.begin() ? std::prev(next)->second : 0;
        sorted_.emplace_hint(next, key, n);
    } else {
        exact_.emplace(number, n);
    }

    records_[static_cast<size_t>(n)].NextIndex = following;
    records_[static_cast<size_t>(previous)].NextIndex = n;
    return n;
}

std::vector<int32_t> ShotStore::ListOrder() const {
    std::vector<int32_t> order;
    order.reserve(records_.size() - 1);
    for (int32_t i = records_[0].NextIndex; i != 0; i = records_[static_cast<size_t>(i)].NextIndex)
        order.push_back(i);
    return order;
}

}  // namespace tandrel
