// What every reader does with a record in each of the two passes over a file.
#pragma once

#include <string_view>

#include "core/session.h"
#include "store/add_shot.h"
#include "store/numbers.h"
#include "store/prefixes.h"

namespace tandrel {

struct ReaderPass {
    Session& session;
    bool scanning;
    bool stored = false;

    // Scanning: the units test on the elevation and the prefix collection.
    void Scan(std::string_view pointNumber, double elevation) {
        LoadingContext& loading = session.Loading;
        if (!loading.UnitsSuspectFound)
            loading.UnitsSuspectFound = UnitsSuspect(elevation, session.Options.EnglishUnits);
        CollectPrefix(session, pointNumber);
    }

    // Storing: files CurrentShot.
    void Store() {
        if (AddShot(session)) stored = true;
    }
};

}  // namespace tandrel
