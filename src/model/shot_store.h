// The store of points and their shots. Element 0 is the list head; elements 1..PointCount are the
// points in creation order, linked in list order through NextIndex.
#pragma once

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/codes.h"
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

struct PointRecord {
    std::string PointNumber;
    FileFormat SourceFormat = FileFormat::Unrecognized;
    std::string RecordText;
    std::string FeatureCode;
    std::vector<std::string> Descriptions;  // index 0: control slot, then shots 1..ShotCount
    int32_t ShotCount = 0;
    int32_t HorShotCount = 0;
    int32_t VerShotCount = 0;
    bool HorOverLimit = false;
    bool VerOverLimit = false;
    std::vector<double> XValues;
    std::vector<double> YValues;
    std::vector<double> ZValues;
    std::vector<ShotSource> Sources;
    int32_t NextIndex = 0;
    bool HasControlHor = false;
    bool HasControlVer = false;

    bool HasControl() const { return HasControlHor || HasControlVer; }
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

class ShotStore {
  public:
    ShotStore() { Recreate(); }

    // Empties the store: only the list head remains, with no text and no first point.
    void Recreate();

    int32_t PointCount() const { return static_cast<int32_t>(records_.size()) - 1; }
    bool Empty() const { return PointCount() == 0; }

    PointRecord& Head() { return records_[0]; }
    const PointRecord& Head() const { return records_[0]; }
    PointRecord& operator[](int32_t index) { return records_[static_cast<size_t>(index)]; }
    const PointRecord& operator[](int32_t index) const {
        return records_[static_cast<size_t>(index)];
    }

    // The index of the point with this number, or 0. Sorted stores compare without regard to
    // letter case, unsorted ones exactly.
    int32_t Find(std::string_view number, bool sorted) const;

    // Creates a point with the next index and links it into the list: after the most recently
    // created point (unsorted), or before the first point whose sort key is greater (sorted).
    int32_t Create(const std::string& number, bool sorted);

    // The points in list order.
    std::vector<int32_t> ListOrder() const;

    // "00000000" + number, of which the last nine characters, folded to capitals.
    static std::string SortKey(const std::string& number);

  private:
    std::vector<PointRecord> records_;
    // Look-ups that keep intake at O(log n) a shot. Unsorted stores index the exact numbers;
    // sorted stores the folded numbers and the list order keyed by (sort key, creation index).
    // A store is either sorted or not for its whole life (the option is fixed while files are
    // loaded), so each index only sees the points of its own kind.
    // Unsigned, so that a Latin-1 letter (above 7F hex) sorts after the digits and ASCII letters.
    using SortKeyBytes = std::array<unsigned char, 9>;
    // A slot keeps the number's first bytes (folded in a sorted store), so that the short numbers
    // surveyors use are matched without touching the record itself.
    struct Slot {
        uint64_t hash = 0;
        int32_t index = 0;  // 0: empty
        uint32_t length = 0;
        uint64_t head = 0;  // the first kHeadBytes bytes, one a byte from the lowest
    };
    static constexpr size_t kHeadBytes = 8;
    static Slot MakeSlot(std::string_view number, bool folded, int32_t index);
    bool Matches(const Slot& slot, const Slot& wanted, std::string_view number, bool folded) const;
    void IndexPoint(int32_t index, bool sorted);
    // Open addressing over the records' own numbers: no second copy of every number.
    std::vector<Slot> slots_;
    std::set<std::pair<SortKeyBytes, int32_t>> sorted_;
};

}  // namespace tandrel
