// What every reader does with a record in each of the two passes over a file.
#pragma once

#include <string_view>

#include "core/numbers.h"
#include "core/text.h"
#include "model/add_shot.h"
#include "model/prefixes.h"
#include "model/session.h"

namespace tandrel {

struct ReaderPass {
    Session& session;
    bool scanning;
    bool stored = false;
    // The record being read: filled by the reader, filed by Store.
    ReadShot shot;

    // Scanning: the units test on the elevation and the prefix collection.
    void Scan(std::string_view pointNumber, double elevation) {
        LoadingContext& loading = session.Loading;
        if (!loading.UnitsSuspectFound)
            loading.UnitsSuspectFound = UnitsSuspect(elevation, session.Options.EnglishUnits);
        CollectPrefix(session, pointNumber);
    }

    // "$" lines and empty lines carry no record. A "$" line read while the store is still empty
    // becomes the list head's text (the last one before the first point), trimmed or as read.
    bool SkipHeaderOrBlank(std::string_view line, bool trimHeader) {
        if (!line.empty() && line[0] == '$') {
            if (session.Store.Empty())
                session.Store.Head().RecordText = trimHeader ? Trim(line) : std::string(line);
            return true;
        }
        return line.empty();
    }

    // Storing: files `shot`, read from the record that starts on `line`.
    void Store(int32_t line) {
        shot.Line = line;
        const bool added = AddShot(session, shot);
        if (added) stored = true;
        session.Loading.Summary.Record(added, line);
    }
};

}  // namespace tandrel
