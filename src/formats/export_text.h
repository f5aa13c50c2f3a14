// What every format writer shares: the decimals of this export and the coordinate texts.
#pragma once

#include <cstdint>
#include <string>

#include "core/text.h"
#include "core/text_helpers.h"
#include "model/session.h"

namespace tandrel {

struct ExportContext {
    const Session& session;
    uint8_t decimals;            // 0-9, or kFreeFormat
    bool threeDecimals = false;  // the 80-column mode, which also writes zero as 0.000

    std::string ValueText(double value) const {
        return FormatValue(value, decimals, !threeDecimals, threeDecimals);
    }

    bool ElevationExcluded(const PointRecord& p) const {
        const SessionOptions& o = session.Options;
        return (o.ExcStubZ && p.VerShotCount == 1) || (o.ExcOverZ && p.VerOverLimit);
    }

    // Empty when excluded or not measured.
    std::string ElevationText(const PointRecord& p) const {
        return ElevationExcluded(p) ? std::string() : Trim(ValueText(p.ZValues[0]));
    }

    template <typename Visit>
    void ForEachPoint(Visit visit) const {
        const ShotStore& store = session.Store;
        for (int32_t i = store.Head().NextIndex; i != 0; i = store[i].NextIndex) visit(store[i]);
    }
};

}  // namespace tandrel
