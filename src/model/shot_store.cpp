#include "model/shot_store.h"

#include <algorithm>
#include <limits>

#include "core/text.h"

namespace tandrel {

void ShotStore::Recreate() {
    records_.clear();
    records_.emplace_back();
    slots_.assign(1024, Slot{});
    sorted_.clear();
}

ShotStore::Slot ShotStore::MakeSlot(std::string_view number, bool folded, int32_t index) {
    Slot slot;
    slot.index = index;
    slot.length = static_cast<uint32_t>(number.size());
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (size_t i = 0; i < number.size(); ++i) {
        const char c = folded ? FoldChar(number[i]) : number[i];
        if (i < kHeadBytes) slot.head |= uint64_t{static_cast<unsigned char>(c)} << (8 * i);
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    slot.hash = hash;
    return slot;
}

bool ShotStore::Matches(const Slot& slot, const Slot& wanted, std::string_view number,
                        bool folded) const {
    if (slot.hash != wanted.hash || slot.length != wanted.length || slot.head != wanted.head)
        return false;
    if (number.size() <= kHeadBytes) return true;
    const std::string& candidate = records_[static_cast<size_t>(slot.index)].PointNumber;
    return folded ? EqualsFolded(candidate, number) : candidate == number;
}

int32_t ShotStore::Find(std::string_view number, bool sorted) const {
    const Slot wanted = MakeSlot(number, sorted, 0);
    const size_t mask = slots_.size() - 1;
    for (size_t i = wanted.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index == 0) return 0;
        if (Matches(slot, wanted, number, sorted)) return slot.index;
    }
}

void ShotStore::IndexPoint(int32_t index, bool sorted) {
    if ((static_cast<size_t>(index) + 1) * 2 > slots_.size()) {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == 0) continue;
            size_t i = slot.hash & mask;
            while (slots_[i].index != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const Slot slot = MakeSlot(records_[static_cast<size_t>(index)].PointNumber, sorted, index);
    const size_t mask = slots_.size() - 1;
    size_t i = slot.hash & mask;
    while (slots_[i].index != 0) i = (i + 1) & mask;
    slots_[i] = slot;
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
    IndexPoint(n, sorted);
    if (sorted) {
        // Keys shorter than nine bytes (only the empty number) end in NULs, which sort first
        // just as the shorter string would.
        SortKeyBytes key{};
        const std::string text = SortKey(number);
        std::transform(text.begin(), text.end(), key.begin(),
                       [](char c) { return static_cast<unsigned char>(c); });
        // Points with equal keys keep their order of creation: insert after all of them.
        const auto next = sorted_.upper_bound({key, std::numeric_limits<int32_t>::max()});
        following = next != sorted_.end() ? next->second : 0;
        previous = next != sorted_.begin() ? std::prev(next)->second : 0;
        sorted_.emplace_hint(next, key, n);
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
