#include "model/shot_store.h"

#include <algorithm>
#include <limits>
#include <new>

#include "core/text.h"

namespace tandrel {

void ShotStore::Recreate() {
    points_.clear();
    shots_.clear();
    descriptions_.clear();
    head_ = StoreHeader{};
    groups_.clear();
    groupShots_.clear();
    groupedShots_ = 0;
    order_.clear();
    slots_.assign(1024, Slot{});
    Keep();
}

ShotStore::NumberKey ShotStore::KeyOf(std::string_view number, bool sorted) {
    NumberKey key;
    key.length = static_cast<uint32_t>(number.size());
    uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (size_t i = 0; i < number.size(); ++i) {
        const char c = sorted ? FoldChar(number[i]) : number[i];
        if (i < kHeadBytes) key.head |= uint64_t{static_cast<unsigned char>(c)} << (8 * i);
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    key.hash = hash;
    return key;
}

bool ShotStore::Matches(const Slot& slot, const NumberKey& wanted, std::string_view number,
                        bool folded) const {
    if (slot.hash != wanted.hash || slot.length != wanted.length || slot.head != wanted.head)
        return false;
    if (number.size() <= kHeadBytes) return true;
    const std::string& candidate = (*this)[slot.index].PointNumber;
    return folded ? EqualsFolded(candidate, number) : candidate == number;
}

int32_t ShotStore::Find(std::string_view number, const NumberKey& key, bool sorted) const {
    const size_t mask = slots_.size() - 1;
    for (size_t i = key.hash & mask;; i = (i + 1) & mask) {
        const Slot& slot = slots_[i];
        if (slot.index == 0) return 0;
        if (Matches(slot, key, number, sorted)) return slot.index;
    }
}

void ShotStore::FetchSlot(const NumberKey& key) const {
    __builtin_prefetch(&slots_[key.hash & (slots_.size() - 1)]);
}

void ShotStore::FetchPoint(int32_t index) const {
    const PointRecord& point = (*this)[index];
    __builtin_prefetch(&point.PointNumber);
    __builtin_prefetch(&point.FeatureCode);
    __builtin_prefetch(&point.ShotCount, 1);
}

void ShotStore::IndexPoint(int32_t index, const NumberKey& key) {
    if ((static_cast<size_t>(index) + 1) * 2 > slots_.size()) {
        LargeTable<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.index == 0) continue;
            size_t i = slot.hash & mask;
            while (slots_[i].index != 0) i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }
    const Slot slot{key.hash, index, key.length, key.head};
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

ShotStore::SortKeyBytes ShotStore::SortKeyOf(const std::string& number) {
    // SortKey without making strings. Keys shorter than nine bytes (only the empty number: its
    // eight padding zeros) end in NULs, which sort first just as the shorter string would.
    SortKeyBytes key{};
    const size_t n = number.size();
    const size_t take = std::min<size_t>(n, key.size());
    const size_t zeros = n == 0 ? 8 : key.size() - take;
    std::fill_n(key.begin(), zeros, static_cast<unsigned char>('0'));
    for (size_t i = 0; i < take; ++i)
        key[zeros + i] = static_cast<unsigned char>(FoldChar(number[n - take + i]));
    return key;
}

int32_t ShotStore::Create(const std::string& number, const NumberKey& key, bool sorted) {
    points_.emplace_back();
    points_.back().PointNumber = number;
    const int32_t n = PointCount();
    sorted_ = sorted;
    IndexPoint(n, key);
    return n;
}

void ShotStore::ReserveShots(int64_t more, size_t descriptionBytes) {
    if (more <= 0) return;
    const size_t needed = shots_.size() + static_cast<size_t>(more);
    // Never less than doubling, so that many small files do not copy the table once each.
    if (needed > shots_.capacity()) shots_.reserve(std::max(needed, shots_.capacity() * 2));
    const size_t text = descriptions_.size() + descriptionBytes;
    if (text > descriptions_.capacity())
        ReserveInLargePages(descriptions_, std::max(text, descriptions_.capacity() * 2));
    // A point a shot at most, and never less than doubling, or each further file with new points
    // would copy the whole table. Where the system will not promise that much address space at
    // once the table grows as it fills, as it would anyway.
    try {
        const size_t points = points_.size() + static_cast<size_t>(more);
        if (points > points_.capacity()) points_.reserve(std::max(points, points_.capacity() * 2));
    } catch (const std::bad_alloc&) {
    }
}

int32_t ShotStore::AddShot(int32_t point, double x, double y, double z,
                           std::string_view description, ShotSource source, bool control) {
    StoredShot shot;
    shot.X = x;
    shot.Y = y;
    shot.Z = z;
    shot.Source = source;
    shot.Point = point;
    shot.DescriptionLength = static_cast<uint32_t>(description.size());
    shot.Control = control ? 1 : 0;
    // A description the same as the shot before's shares its bytes: a crew gives the same few
    // descriptions over and over, often shot after shot.
    if (!shots_.empty() && shots_.back().DescriptionLength == shot.DescriptionLength &&
        DescriptionOf(shots_.back()) == description) {
        shot.DescriptionOffset = shots_.back().DescriptionOffset;
    } else {
        shot.DescriptionOffset = descriptions_.size();
        descriptions_.append(description);
    }
    shots_.push_back(shot);
    const auto index = static_cast<int32_t>(shots_.size()) - 1;

    PointRecord& p = ForFiling(point);
    const ShotParts has = shot.Has();
    if (control) {
        p.Control = index;
        if (has.horizontal) p.ControlHor = index;
        if (has.elevation) p.ControlVer = index;
        p.DescriptionShot = index;
        p.DescriptionShotEmpty = description.empty();
    } else {
        ++p.ShotCount;
        if (has.horizontal) ++p.HorShotCount;
        if (has.elevation) ++p.VerShotCount;
        if (p.DescriptionShotEmpty) {
            p.DescriptionShot = index;
            p.DescriptionShotEmpty = description.empty();
        }
    }
    return index;
}

void ShotStore::KeepForTakingBack() {
    kept_ = Kept{shots_.size(), descriptions_.size(), points_.size(), head_, {}, {}};
    kept_.saved.assign(points_.size() + 1, false);
    keeping_ = true;
}

PointRecord& ShotStore::ForFiling(int32_t index) {
    const auto i = static_cast<size_t>(index);
    if (keeping_ && i <= kept_.points && !kept_.saved[i]) {
        kept_.saved[i] = true;
        kept_.records.emplace_back(index, (*this)[index]);
    }
    return (*this)[index];
}

void ShotStore::TakeBack() {
    if (!keeping_) return;
    shots_.resize(kept_.shots);
    descriptions_.resize(kept_.descriptions);
    points_.resize(kept_.points);
    for (auto& [index, record] : kept_.records) (*this)[index] = std::move(record);
    head_ = std::move(kept_.head);
    // The index and the orders are made again from what is left.
    slots_.assign(1024, Slot{});
    for (int32_t i = 1; i <= PointCount(); ++i)
        IndexPoint(i, KeyOf((*this)[i].PointNumber, sorted_));
    groups_.clear();
    groupedShots_ = 0;
    order_.clear();
    Keep();
}

void ShotStore::Keep() {
    kept_ = Kept{};
    keeping_ = false;
}

void ShotStore::Group() const {
    if (groupedShots_ == shots_.size() && groups_.size() == points_.size() + 1) return;
    // A counting sort, so that the shots keep their filing order within each point. The groups
    // lie in list order, so that going through the points in that order reads them one after
    // the other.
    groups_.assign(points_.size() + 1, GroupSpan{});
    // Counted from the shots themselves, not taken from the point records: the groups are written
    // by these counts, and a record is there to be read, not trusted with memory.
    for (const StoredShot& s : shots_)
        if (!s.Control) ++groups_[static_cast<size_t>(s.Point)].count;
    int32_t total = 0;
    for (const int32_t i : ListOrder()) {
        groups_[static_cast<size_t>(i)].start = total;
        total += groups_[static_cast<size_t>(i)].count;
    }
    groupShots_.resize(static_cast<size_t>(total));
    // Each start moves on as its group fills, to the group's end; then back.
    for (size_t k = 0; k < shots_.size(); ++k) {
        const StoredShot& s = shots_[k];
        if (!s.Control)
            groupShots_[static_cast<size_t>(groups_[static_cast<size_t>(s.Point)].start++)] =
                static_cast<int32_t>(k);
    }
    for (GroupSpan& group : groups_) group.start -= group.count;
    groupedShots_ = shots_.size();
}

std::span<const int32_t> ShotStore::ShotsOf(int32_t index) const {
    Group();
    const GroupSpan& group = groups_[static_cast<size_t>(index)];
    return std::span<const int32_t>(groupShots_)
        .subspan(static_cast<size_t>(group.start), static_cast<size_t>(group.count));
}

void ShotStore::FetchAhead(std::span<const int32_t> points, size_t at, bool descriptions) const {
    // Far enough ahead for the memory to arrive while the points before are worked on.
    constexpr size_t kAhead = 4;
    if (at + kAhead < points.size()) {
        const int32_t ahead = points[at + kAhead];
        FetchPoint(ahead);
        // A shot may lie across two cache lines (its flags are in its last bytes): both.
        for (const int32_t k : ShotsOf(ahead)) {
            const StoredShot* shot = &shots_[static_cast<size_t>(k)];
            __builtin_prefetch(shot);
            __builtin_prefetch(reinterpret_cast<const char*>(shot + 1) - 1);
        }
    }
    if (descriptions && at + 1 < points.size())
        for (const int32_t k : ShotsOf(points[at + 1]))
            __builtin_prefetch(descriptions_.data() +
                               shots_[static_cast<size_t>(k)].DescriptionOffset);
}

void ShotStore::FetchPointsAhead(std::span<const int32_t> points, size_t at) const {
    if (at + 8 < points.size()) __builtin_prefetch(&(*this)[points[at + 8]]);
    if (at + 4 < points.size()) {
        const int32_t shot = (*this)[points[at + 4]].DescriptionShot;
        if (shot != kNoShot) __builtin_prefetch(&shots_[static_cast<size_t>(shot)]);
    }
    if (at + 2 < points.size()) {
        const int32_t shot = (*this)[points[at + 2]].DescriptionShot;
        if (shot != kNoShot)
            __builtin_prefetch(descriptions_.data() +
                               shots_[static_cast<size_t>(shot)].DescriptionOffset);
    }
}

std::string_view ShotStore::DescriptionOfPoint(int32_t index) const {
    const int32_t shot = (*this)[index].DescriptionShot;
    return shot == kNoShot ? std::string_view() : DescriptionOf(Shot(shot));
}

void ShotStore::Order() const {
    if (order_.size() == points_.size()) return;
    order_.resize(points_.size());
    for (size_t i = 0; i < order_.size(); ++i) order_[i] = static_cast<int32_t>(i) + 1;
    if (!sorted_) return;
    // The key's first eight bytes as one number, most significant first, compare as the bytes
    // do; then its ninth; points with equal keys keep their order of creation.
    struct Keyed {
        uint64_t head;
        unsigned char last;
        int32_t index;
        bool operator<(const Keyed& other) const {
            if (head != other.head) return head < other.head;
            if (last != other.last) return last < other.last;
            return index < other.index;
        }
    };
    std::vector<Keyed> keyed;
    keyed.reserve(points_.size());
    for (const int32_t i : order_) {
        const SortKeyBytes key = SortKeyOf((*this)[i].PointNumber);
        uint64_t head = 0;
        for (size_t b = 0; b < 8; ++b) head = head << 8 | key[b];
        keyed.push_back({head, key[8], i});
    }
    std::sort(keyed.begin(), keyed.end());
    for (size_t i = 0; i < keyed.size(); ++i) order_[i] = keyed[i].index;
}

const std::vector<int32_t>& ShotStore::ListOrder() const {
    Order();
    return order_;
}

}  // namespace tandrel
