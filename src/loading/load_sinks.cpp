/*
 * Two sinks receive what a reader finds. ScanningSink notes only what the questions need: whether
 * an elevation looks like the wrong units, the point-number prefixes, a declared unit and a
 * refusal. StoringSink turns each record into a shot through a ring of 16 slots. StoreRecord plans
 * the shot and fetches its key's slot; LocateNext locates a shot 8 records later; FileNext files
 * it once the ring is full. Shots still in the ring are not in the store until FileAll runs, so
 * Title and Finish drain it first.
 */
#include "loading/load_sinks.h"

#include <cmath>

#include "core/numbers.h"
#include "model/add_shot.h"
#include "model/session.h"

namespace tandrel {

namespace {

// A title read while the store is still empty becomes the list head's text: the last one before
// the first point is kept.
void TitleForHead(Session& session, std::string_view text) {
    // Each title overwrites the head's text while nothing is stored, so the last one before the
    // first shot stays.
    if (session.Store.Empty()) session.Store.Head().RecordText.assign(text);
}

}  // namespace

ScanningSink::ScanningSink(const Session& session)
    : englishUnits_(session.Options.EnglishUnits),
      controlMode_(session.Options.AnalysisMode == AnalysisMode::FieldVsControl) {}

void ScanningSink::Record(const RecordFields& record) {
    // Once an elevation is suspect the flag stays set; later records are not tested.
    if (!unitsSuspect_) unitsSuspect_ = UnitsSuspect(record.Z, englishUnits_);
    CollectPrefix(prefixes_, record.PointNumber, controlMode_);
}

void StoringSink::Record(const RecordFields& record) {
    // Counts every record, stored or not, so `k` follows the order in which CoordinateCollector
    // pushed the pairs; records past the converted arrays are stored as read.
    const size_t k = records_++;
    if (!conversion_ || k >= conversion_->x.size()) return StoreRecord(record);
    RecordFields read = record;
    read.X = conversion_->x[k];
    read.Y = conversion_->y[k];
    read.Z *= conversion_->heightScale;
    // A point PROJ could not take to the grid has no usable coordinates.
    if (std::isnan(read.X)) read.NotANumber = true;
    const int64_t unusableBefore = summary_.UnusableRecords;
    StoreRecord(read);
    // Only the record that takes the unusable count from 0 to 1 sets the cause, and it is told in
    // the degrees that were read, in the file's own order.
    if (summary_.UnusableRecords == 1 && unusableBefore == 0) {
        const double lon = conversion_->latitudeFirst ? record.Y : record.X;
        const double lat = conversion_->latitudeFirst ? record.X : record.Y;
        summary_.FirstUnusableCause =
            record.NotANumber
                ? "a coordinate that is no usable number"
                : UnusablePairText(conversion_->fates[k], lon, lat, conversion_->grid);
    }
    // The post-increment counts every outside point but records the line and the grid only for the
    // first.
    if (conversion_->fates[k] == PairFate::OutsideArea && summary_.OutsideAreaRecords++ == 0) {
        summary_.FirstOutsideAreaLine = record.Line;
        summary_.OutsideAreaOf = conversion_->grid + " (" + conversion_->areaOfUse + ")";
    }
}

void StoringSink::StoreRecord(const RecordFields& record) {
    // Example: when taken_ is 8 and located_ is 0, shot 0 is located; when taken_ is 16 and filed_
    // is 0, shot 0 is filed before its slot is reused.
    if (taken_ - filed_ == kInFlight) FileNext();
    if (taken_ - located_ == kLocateAfter) LocateNext();
    InFlight& next = ring_[taken_ % kInFlight];
    ReadShot& shot = next.shot;
    shot.PointNumber.assign(record.PointNumber);
    shot.X = record.X;
    shot.Y = record.Y;
    shot.Z = record.Z;
    shot.FeatureCode.assign(record.FeatureCode);
    shot.Description.assign(record.Description);
    shot.RecordText.assign(record.RecordText);
    shot.Line = record.Line;
    // A value that is no usable number leaves the whole record out, counted.
    const bool stored = !record.NotANumber && PlanShot(session_, shot, filing_, next.plan);
    summary_.Record(stored, record.Line);
    if (record.TextAfterNumber) summary_.TextAfterNumber(record.Line);
    // Converted shots are grid values already; what was read was meant as degrees.
    if (stored && !conversion_ && WhatShotHas(record.X, record.Y, 0).horizontal) {
        anyHorizontal_ = true;
        const double x = std::fabs(record.X), y = std::fabs(record.Y);
        // Example: X −122.4, Y 37.8 keeps lonLat_ but clears latLon_, since 122.4 is over 90.
        lonLat_ = lonLat_ && x <= 180 && y <= 90;
        latLon_ = latLon_ && x <= 90 && y <= 180;
    }
    if (stored && std::fabs(record.Z) >= kHugeElevation && summary_.HugeElevationLine == 0) {
        summary_.HugeElevation = record.Z;
        summary_.HugeElevationLine = record.Line;
    }
    // A record that is not stored leaves taken_ unchanged, so the next record reuses its slot.
    if (!stored) return;
    next.key = ShotStore::KeyOf(shot.PointNumber, session_.Options.SortByPN);
    // Asking for the slot now lets its memory arrive before LocateNext needs it.
    session_.Store.FetchSlot(next.key);
    ++taken_;
}

void StoringSink::LocateNext() {
    InFlight& next = ring_[located_++ % kInFlight];
    next.point = LocatePoint(session_, next.shot, filing_, next.key, next.created);
    session_.Store.FetchPoint(next.point);
}

void StoringSink::FileNext() {
    const InFlight& next = ring_[filed_++ % kInFlight];
    FileShot(session_, next.shot, next.plan, filing_, next.point, next.created);
}

// All pending shots are located before any is filed, in the same order as the ring.
void StoringSink::FileAll() {
    while (located_ < taken_) LocateNext();
    while (filed_ < taken_) FileNext();
}

void StoringSink::Title(std::string_view text, int32_t) {
    // Whether the store is still empty depends on every shot taken before the title.
    FileAll();
    TitleForHead(session_, text);
}

LoadSummary StoringSink::Summary() const {
    LoadSummary summary = summary_;
    // Example: X 37.8, Y −122.4 clears lonLat_ but keeps latLon_, so the file looks geographic
    // with latitude first.
    summary.LooksGeographic = anyHorizontal_ && (lonLat_ || latLon_);
    summary.LatitudeFirst = anyHorizontal_ && latLon_ && !lonLat_;
    if (conversion_) {
        summary.ConvertedFromTo = conversion_->fromTo;
        summary.HeightsFromTo = conversion_->heights;
    }
    return summary;
}

}  // namespace tandrel
