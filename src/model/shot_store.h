// The store: one table of shots in the order they were filed, and the points they belong to.
// A point's field shots are found through a grouping built once (and again only after more shots
// were filed); its control shots stand apart. Nothing the analysis finds is written here.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/codes.h"
#include "core/large_pages.h"
#include "core/numbers.h"

namespace tandrel {

// Where a shot was read: the index of its file in the loaded-file list and its line there.
struct ShotSource {
    int32_t File = 0;
    int32_t Line = 0;
};

// What a shot measured: zero or less, or 1E15 and beyond, means "not measured", and a horizontal
// position needs both coordinates.
struct ShotParts {
    bool horizontal = false;
    bool elevation = false;
};
inline ShotParts WhatShotHas(double x, double y, double z) {
    return {IsMeasured(x) && IsMeasured(y), IsMeasured(z)};
}

// Shots are numbered from 0 in filing order; points from 1 in creation order (0: no point).
inline constexpr int32_t kNoShot = -1;

// One shot as filed: coordinates converted to the units in use, 0 where a part was not measured.
// 48 bytes: the description lives in the store's one text arena.
struct StoredShot {
    double X = 0;
    double Y = 0;
    double Z = 0;
    ShotSource Source;
    int32_t Point = 0;
    uint32_t DescriptionLength = 0;
    uint64_t DescriptionOffset : 48 = 0;
    uint64_t Control : 1 = 0;   // a fixed control coordinate, not a field shot
    uint64_t Excluded : 1 = 0;  // left out of the computation by the user

    ShotParts Has() const { return WhatShotHas(X, Y, Z); }
};

struct PointRecord {
    std::string PointNumber;
    FormatKey SourceFormat;
    std::string RecordText;
    std::string FeatureCode;
    // Field shots filed under the point, and those of them with each part (left-out shots count).
    int32_t ShotCount = 0;
    int32_t HorShotCount = 0;
    int32_t VerShotCount = 0;
    // The last control shot filed, and the last that gave each part of the fixed coordinate: a
    // second control shot replaces only the parts it measured.
    int32_t Control = kNoShot;
    int32_t ControlHor = kNoShot;
    int32_t ControlVer = kNoShot;
    // The shot whose description is the point's: the last control shot's, else the first field
    // shot's that had one.
    int32_t DescriptionShot = kNoShot;
    // Its description is empty (so a later field shot's may take its place), kept here so that
    // filing a shot never reads an earlier one.
    bool DescriptionShotEmpty = true;

    bool HasControlHor() const { return ControlHor != kNoShot; }
    bool HasControlVer() const { return ControlVer != kNoShot; }
    bool HasControl() const { return Control != kNoShot; }
};

// One record as a reader read it, before AddShot files it under its point.
struct ReadShot {
    std::string PointNumber;
    double X = 0;
    double Y = 0;
    double Z = 0;
    std::string FeatureCode;
    std::string Description;
    std::string RecordText;
    int32_t Line = 0;  // where the record starts

    void Reset() { *this = ReadShot{}; }
};

// The header record of the first file (its title or header lines), written back by some exports.
struct StoreHeader {
    std::string RecordText;
};

class ShotStore {
  public:
    ShotStore() { Recreate(); }

    // Empties the store: no point, no shot, no header text.
    void Recreate();

    int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
    int32_t ShotCount() const { return static_cast<int32_t>(shots_.size()); }
    // Makes room for `more` shots to be filed, whose descriptions hold at most
    // `descriptionBytes` bytes, and for as many new points at most. Room never written takes
    // address space, not memory, so a bound as loose as the file's size costs nothing and spares
    // the copies of growing tables (and the clearing of the memory each copy goes to).
    void ReserveShots(int64_t more, size_t descriptionBytes = 0);
    bool Empty() const { return points_.empty(); }

    StoreHeader& Head() { return head_; }
    const StoreHeader& Head() const { return head_; }

    // Point `index`, 1 to PointCount().
    PointRecord& operator[](int32_t index) { return points_[static_cast<size_t>(index) - 1]; }
    const PointRecord& operator[](int32_t index) const {
        return points_[static_cast<size_t>(index) - 1];
    }

    // Shot `index`, 0 to ShotCount() - 1.
    const StoredShot& Shot(int32_t index) const { return shots_[static_cast<size_t>(index)]; }
    StoredShot& Shot(int32_t index) { return shots_[static_cast<size_t>(index)]; }
    std::string_view DescriptionOf(const StoredShot& shot) const {
        return std::string_view(descriptions_)
            .substr(shot.DescriptionOffset, shot.DescriptionLength);
    }

    // Files a shot at the end of the table and under its point. Returns its index.
    int32_t AddShot(int32_t point, double x, double y, double z, std::string_view description,
                    ShotSource source, bool control);

    // The field shots of point `index` in filing order, those left out included.
    std::span<const int32_t> ShotsOf(int32_t index) const;
    // The field shots of point `index` that take part in the computation, in filing order.
    template <typename Visit>
    void ForEachShotInUse(int32_t index, Visit visit) const {
        for (const int32_t k : ShotsOf(index))
            if (!Shot(k).Excluded) visit(Shot(k));
    }
    // Starts fetching what working on points[at] and the points after it will read: the record
    // and shots of the point four ahead, and the descriptions of the next one (whose shots were
    // asked for before). A shuffled file leaves each point's shots far apart in the table, and the
    // processor fetches them side by side only when asked ahead.
    void FetchAhead(std::span<const int32_t> points, size_t at, bool descriptions) const;
    // Starts fetching, in steps, what writing out points[at] and the points after it reads of
    // each point: its record, the shot that gives its description, and that description's text.
    // Points in list order lie at random in the table when the file was shuffled.
    void FetchPointsAhead(std::span<const int32_t> points, size_t at) const;
    // The control shot of point `index` (the last filed), or kNoShot.
    int32_t ControlOf(int32_t index) const { return (*this)[index].Control; }
    // The point's own description.
    std::string_view DescriptionOfPoint(int32_t index) const;

    // What the index looks a point number up by: worked out once a shot, for finding its point,
    // fetching ahead and creating it. Sorted stores compare without regard to letter case,
    // unsorted ones exactly.
    struct NumberKey {
        uint64_t hash = 0;
        uint64_t head = 0;  // the first kHeadBytes bytes, one a byte from the lowest
        uint32_t length = 0;
    };
    static NumberKey KeyOf(std::string_view number, bool sorted);

    // The index of the point with this number, or 0.
    int32_t Find(std::string_view number, bool sorted) const {
        return Find(number, KeyOf(number, sorted), sorted);
    }
    int32_t Find(std::string_view number, const NumberKey& key, bool sorted) const;

    // Start fetching what Find and filing a shot under point `index` will read, so that a load
    // can ask for several shots' memory at once.
    void FetchSlot(const NumberKey& key) const;
    void FetchPoint(int32_t index) const;

    // Creates a point with the next index. A sorted store lists its points by sort key, points of
    // equal keys in their order of creation; an unsorted one in order of creation.
    int32_t Create(const std::string& number, bool sorted) {
        return Create(number, KeyOf(number, sorted), sorted);
    }
    int32_t Create(const std::string& number, const NumberKey& key, bool sorted);

    // The points in list order: made when first asked for after a point was created.
    const std::vector<int32_t>& ListOrder() const;

    // Makes the grouping and the list order now, so that readers on other threads find them made.
    void Prepare() const {
        Group();
        Order();
    }

    // "00000000" + number, of which the last nine characters, folded to capitals.
    static std::string SortKey(const std::string& number);

    // A load files its shots before the user has answered its questions (units, prefixes); an
    // answer that changes how they are filed takes them back and files them again. Between
    // KeepForTakingBack and Keep (or TakeBack), every point the filing changes keeps its record as
    // it was first.
    void KeepForTakingBack();
    // Every shot, point, description and header text filed since KeepForTakingBack goes, and the
    // points filed under again are as they were.
    void TakeBack();
    // What was filed stays.
    void Keep();
    // The point's record, about to be changed by a shot being filed.
    PointRecord& ForFiling(int32_t index);

  private:
    LargeTable<PointRecord> points_;
    LargeTable<StoredShot> shots_;
    std::string descriptions_;  // every shot's description, one after the other
    StoreHeader head_;
    bool sorted_ = true;

    // Field shots grouped by point, the groups in list order: the shots of point i are the
    // groups_[i].count shots of groupShots_ from groups_[i].start. Remade when first asked for
    // after shots were filed.
    struct GroupSpan {
        int32_t start = 0;
        int32_t count = 0;
    };
    mutable LargeTable<GroupSpan> groups_;
    mutable LargeTable<int32_t> groupShots_;
    mutable size_t groupedShots_ = 0;
    void Group() const;

    mutable std::vector<int32_t> order_;
    void Order() const;

    // Look-ups that keep intake at O(1) a shot: the exact numbers (unsorted stores) or the folded
    // numbers (sorted stores). A store is either sorted or not for its whole life (the option is
    // fixed while files are loaded), so the index only sees the points of its own kind.
    // Unsigned, so that a Latin-1 letter (above 7F hex) sorts after the digits and ASCII letters.
    using SortKeyBytes = std::array<unsigned char, 9>;
    static SortKeyBytes SortKeyOf(const std::string& number);
    // A slot keeps the number's first bytes (folded in a sorted store), so that the short numbers
    // surveyors use are matched without touching the record itself.
    struct Slot {
        uint64_t hash = 0;
        int32_t index = 0;  // 0: empty
        uint32_t length = 0;
        uint64_t head = 0;
    };
    static constexpr size_t kHeadBytes = 8;
    bool Matches(const Slot& slot, const NumberKey& wanted, std::string_view number,
                 bool folded) const;
    void IndexPoint(int32_t index, const NumberKey& key);
    // Open addressing over the records' own numbers: no second copy of every number.
    LargeTable<Slot> slots_;

    // What TakeBack returns to (the table sizes, the header, the records first changed since);
    // open while `keeping_`.
    struct Kept {
        size_t shots = 0, descriptions = 0, points = 0;
        StoreHeader head;
        std::vector<bool> saved;  // for each point that existed, whether its record is below
        std::vector<std::pair<int32_t, PointRecord>> records;
    };
    Kept kept_;
    bool keeping_ = false;
};

}  // namespace tandrel
