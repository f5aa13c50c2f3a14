// The sinks a load reads a file into: what its questions need to know (units suspicion,
// prefixes), the shots into the store with the account of the lines, and both at once.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "formats/read_sink.h"
#include "loading/crs_conversion.h"
#include "loading/prefixes.h"
#include "model/add_shot.h"
#include "model/loading_context.h"
#include "model/shot_store.h"

namespace tandrel {

struct Session;

class ScanningSink final : public ReadSink {
  public:
    explicit ScanningSink(const Session& session);

    bool WantsWholeRecords() const override { return false; }
    void Record(const RecordFields& record) override;
    void Title(std::string_view, int32_t) override {}
    void Skipped(int32_t) override {}
    void Units(DeclaredUnit unit) override {
        if (!declared_) declared_ = unit;
    }
    void Refused(std::string_view why) override { refusal_.assign(why); }

    // The unit the file declared, if it did.
    const std::optional<DeclaredUnit>& Declared() const { return declared_; }
    // Why the reader refused the file.
    const std::string& Refusal() const { return refusal_; }
    // An elevation that does not fit the units in use.
    bool UnitsSuspectFound() const { return unitsSuspect_; }
    const FoundPrefixes& Prefixes() const { return prefixes_; }

  private:
    const bool englishUnits_;
    const bool controlMode_;
    bool unitsSuspect_ = false;
    FoundPrefixes prefixes_;
    std::optional<DeclaredUnit> declared_;
    std::string refusal_;
};

// The pass before storing when longitude and latitude are converted: each record's pair, in
// record order, for PROJ to convert at once.
class CoordinateCollector final : public ReadSink {
  public:
    bool WantsWholeRecords() const override { return true; }
    void Record(const RecordFields& record) override {
        x.push_back(record.X);
        y.push_back(record.Y);
    }
    void Title(std::string_view, int32_t) override {}
    void Skipped(int32_t) override {}
    void HeaderRow(int32_t) override {}
    void Refused(std::string_view why) override { refusal.assign(why); }

    std::vector<double> x, y;
    std::string refusal;
};

// No relief on Earth reaches an elevation of this size, in feet or metres.
inline constexpr double kHugeElevation = 40000;

class StoringSink final : public ReadSink {
  public:
    // `filing` says where the shots come from (format, point-number rule) and how to file them.
    // With a conversion, each record's coordinates are taken from it in record order; a point
    // PROJ could not convert makes its record unusable.
    StoringSink(Session& session, ShotFiling& filing, const GridConversion* conversion = nullptr)
        : session_(session), filing_(filing), conversion_(conversion) {}

    bool WantsWholeRecords() const override { return true; }
    void Record(const RecordFields& record) override;
    void Title(std::string_view text, int32_t line) override;
    void Skipped(int32_t line) override { summary_.Skipped(line); }
    // Files the shots still on their way into the store; called once the reader is done.
    void Finish() { FileAll(); }
    void HeaderRow(int32_t line) override {
        if (summary_.HeaderRow == 0) summary_.HeaderRow = line;
    }
    void Units(DeclaredUnit unit) override {
        if (unit == DeclaredUnit::InternationalFeet) summary_.InternationalFeet = true;
    }

    // At least one record gave a shot.
    bool Stored() const { return summary_.ShotsStored > 0; }
    // What the pass did with the file's lines so far.
    LoadSummary Summary() const;

  private:
    Session& session_;
    ShotFiling& filing_;
    void StoreRecord(const RecordFields& record);

    const GridConversion* conversion_;
    size_t records_ = 0;

    // Shots on their way into the store, in filing order: each is located kLocateAfter shots
    // after it was taken and filed kFileAfter shots after that, the memory it needs asked for at
    // each step before. A shuffled file otherwise waits for the store's memory twice a shot.
    static constexpr size_t kLocateAfter = 8;
    static constexpr size_t kInFlight = 16;
    struct InFlight {
        ReadShot shot;  // assigned in place: its strings keep their room
        ShotPlan plan;
        ShotStore::NumberKey key;
        int32_t point = 0;
        bool created = false;
    };
    std::array<InFlight, kInFlight> ring_;
    size_t taken_ = 0, located_ = 0, filed_ = 0;
    void LocateNext();
    void FileNext();
    void FileAll();
    LoadSummary summary_;
    // Whether every horizontal shot stored lies within longitude and latitude bounds, read as
    // easting and northing or the other way round.
    bool anyHorizontal_ = false;
    bool lonLat_ = true, latLon_ = true;
};

// A load's one pass: the shots filed as if no question will be asked, and what the questions need
// to know, both from the same reading (the records only where the scan did not read apart).
class ScanningAndStoringSink final : public ReadSink {
  public:
    ScanningAndStoringSink(ScanningSink& scan, StoringSink& store, bool scanRecords)
        : scan_(scan), store_(store), scanRecords_(scanRecords) {}

    bool WantsWholeRecords() const override { return true; }
    void Record(const RecordFields& record) override {
        if (scanRecords_) scan_.Record(record);
        store_.Record(record);
    }
    void Title(std::string_view text, int32_t line) override { store_.Title(text, line); }
    void Skipped(int32_t line) override { store_.Skipped(line); }
    void HeaderRow(int32_t line) override { store_.HeaderRow(line); }
    void Units(DeclaredUnit unit) override {
        scan_.Units(unit);
        store_.Units(unit);
    }
    void Refused(std::string_view why) override { scan_.Refused(why); }

  private:
    ScanningSink& scan_;
    StoringSink& store_;
    const bool scanRecords_;
};

}  // namespace tandrel
