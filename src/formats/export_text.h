// What every format writer shares: the decimals of this export and the coordinate texts.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"

namespace tandrel {

// A point as an export writes it: what was read and what the last computation found.
struct PointToWrite {
    const std::string& PointNumber;
    FormatKey SourceFormat;
    const std::string& RecordText;
    const std::string& FeatureCode;
    std::string Description;  // the point's own
    PointReference Reference;
    // The field shots that took part, and those with each part.
    int32_t ShotCount, HorShotCount, VerShotCount;
    bool HasControlHor, HasControlVer;
    bool HorOverLimit, VerOverLimit;

    bool HasControl() const { return HasControlHor || HasControlVer; }
};

// What an export writes from: the points (as filed, and as the computation found them) and the
// export's options. A writer needs no session.
struct ExportContext {
    const ShotStore& store;             // the points as filed; its head keeps a file's header
    const ComputationResults& results;  // the points computed, their figures and the limit tag
    const SessionOptions& options;      // the units, the layout in use, the elevations left out
    FormatKey firstFileFormat;          // the format of the first file loaded
    CalendarDate date;                  // of the run
    // The layout the last file read through one was found to use, for what the layout in use
    // leaves automatic.
    const ResolvedLayout& lastLayout;
    uint8_t decimals;            // 0-9, or kFreeFormat
    bool threeDecimals = false;  // the 80-column mode, which also writes zero as 0.000
    char geopakDelimiter = ';';  // the comment delimiter of a Geopak delimited export

    std::string ValueText(double value) const {
        return FormatValue(value, decimals, !threeDecimals, threeDecimals);
    }

    bool ElevationExcluded(const PointToWrite& p) const {
        const SessionOptions& o = options;
        return (o.ExcStubZ && p.VerShotCount == 1) || (o.ExcOverZ && p.VerOverLimit);
    }

    // Empty when excluded or not measured.
    std::string ElevationText(const PointToWrite& p) const {
        return ElevationExcluded(p) ? std::string() : Trim(ValueText(p.Reference.Z));
    }

    // The points of the last computation in list order.
    template <typename Visit>
    void ForEachPoint(Visit visit) const {
        const std::span<const int32_t> order = results.ComputedOrder;
        for (size_t at = 0; at < order.size(); ++at) {
            store.FetchPointsAhead(order, at);
            FetchFiguresAhead(results, order, at);
            const int32_t i = order[at];
            const PointRecord& p = store[i];
            const PointFigures& f = FiguresOf(results, i);
            visit(PointToWrite{p.PointNumber, p.SourceFormat, p.RecordText, p.FeatureCode,
                               std::string(store.DescriptionOfPoint(i)), f.reference, f.shots,
                               f.horShots, f.verShots, p.HasControlHor(), p.HasControlVer(),
                               f.horOverLimit, f.verOverLimit});
        }
    }
};

}  // namespace tandrel
