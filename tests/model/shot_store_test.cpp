#include "model/shot_store.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tandrel {
namespace {

TEST(WhatShotHas, BothCoordinatesForAPositionAnyNonzeroElevation) {
    const struct {
        double x, y, z;
        bool horizontal, elevation;
    } cases[] = {
        {5000, 6000, 900, true, true},        {5000, 0, 900, false, true},
        {0, 6000, 0, false, false},           {5000, -1, -2, true, true},
        {5000, 6000, 0, true, false},         {-0.0, 6000, -0.0, false, false},
        {1e-300, 1e-300, 1e-300, true, true},
    };
    for (const auto& c : cases) {
        const ShotParts has = WhatShotHas(c.x, c.y, c.z);
        EXPECT_EQ(has.horizontal, c.horizontal) << c.x << " " << c.y;
        EXPECT_EQ(has.elevation, c.elevation) << c.z;
    }
}

}  // namespace
}  // namespace tandrel

namespace tandrel {
namespace {

// Files a shot of `number` read from line `line` of the first file.
int32_t File(ShotStore& store, const std::string& number, double x, double z, int32_t line,
             const std::string& description = "", bool control = false) {
    int32_t point = store.Find(number, true);
    if (point == 0) point = store.Create(number, true);
    return store.AddShot(point, x, x > 0 ? x + 1000 : 0, z, description, {0, line}, control);
}

std::vector<int32_t> Shots(const ShotStore& store, int32_t point) {
    const auto shots = store.ShotsOf(point);
    return {shots.begin(), shots.end()};
}

std::vector<std::string> Numbers(const ShotStore& store) {
    std::vector<std::string> numbers;
    for (const int32_t i : store.ListOrder()) numbers.push_back(store[i].PointNumber);
    return numbers;
}

TEST(ShotStore, FieldShotsAreGroupedByPointInFilingOrderAndRegroupedAfterMore) {
    ShotStore store;
    // Shot indices 0..6: A B A C(control of A) B A C
    File(store, "A", 1, 0, 1);
    File(store, "B", 2, 0, 2);
    File(store, "A", 3, 0, 3);
    File(store, "A", 4, 0, 4, "", true);
    File(store, "B", 5, 0, 5);
    File(store, "A", 6, 0, 6);
    File(store, "C", 7, 0, 7);
    const int32_t a = store.Find("A", true), b = store.Find("B", true), c = store.Find("C", true);
    EXPECT_EQ(Shots(store, a), (std::vector<int32_t>{0, 2, 5}));
    EXPECT_EQ(Shots(store, b), (std::vector<int32_t>{1, 4}));
    EXPECT_EQ(Shots(store, c), (std::vector<int32_t>{6}));
    EXPECT_EQ(store.ControlOf(a), 3);
    EXPECT_EQ(store.ControlOf(b), kNoShot);
    for (const int32_t k : Shots(store, a)) EXPECT_EQ(store.Shot(k).Point, a);

    // Shots filed after the grouping was made, a new point among them, are found too.
    File(store, "B", 8, 0, 8);
    File(store, "D", 9, 0, 9);
    File(store, "A", 10, 0, 10);
    EXPECT_EQ(Shots(store, a), (std::vector<int32_t>{0, 2, 5, 9}));
    EXPECT_EQ(Shots(store, b), (std::vector<int32_t>{1, 4, 7}));
    EXPECT_EQ(Shots(store, store.Find("D", true)), (std::vector<int32_t>{8}));
    EXPECT_EQ(store[a].ShotCount, 4);

    store.Recreate();
    EXPECT_EQ(store.PointCount(), 0);
    EXPECT_EQ(store.ShotCount(), 0);
    EXPECT_TRUE(store.ListOrder().empty());
}

// The point's own description: the last control's, else the first field shot's that had one.
TEST(ShotStore, ThePointsDescription) {
    struct Filed {
        const char* description;
        bool control;
    };
    const struct {
        std::vector<Filed> shots;
        const char* expected;
    } cases[] = {
        {{{"", false}, {"PIN", false}, {"REBAR", false}}, "PIN"},
        {{{"PIN", false}, {"CTRL", true}, {"REBAR", false}}, "CTRL"},
        {{{"PIN", false}, {"", true}, {"REBAR", false}}, "REBAR"},  // an empty control's gives way
        {{{"PIN", false}, {"", true}}, ""},
        {{{"C1", true}, {"C2", true}}, "C2"},
        {{{"", false}}, ""},
    };
    for (const auto& c : cases) {
        ShotStore store;
        int32_t line = 0;
        for (const Filed& f : c.shots) File(store, "7", 5, 100, ++line, f.description, f.control);
        EXPECT_EQ(store.DescriptionOfPoint(1), c.expected) << c.shots.size();
    }
}

// Every description is read back byte for byte from the one arena, however many there are; one
// given shot after shot is kept there once.
TEST(ShotStore, DescriptionsComeBackWholeFromTheArena) {
    ShotStore store;
    std::vector<std::string> written;
    for (int i = 0; i < 5000; ++i) {
        std::string text = i % 7 == 0 ? "" : "SHOT " + std::to_string(i);
        if (i % 11 == 0) text += std::string("\xE9\0\x1A", 3) + std::string(i % 300, 'x');
        if (i % 13 == 1 || i % 13 == 2) text = written.back();
        if (i % 17 == 3) text = written.back().substr(0, written.back().size() / 2);
        written.push_back(text);
        File(store, std::to_string(i % 37), 5, 0, i + 1, text);
    }
    ASSERT_EQ(store.ShotCount(), 5000);
    for (int32_t k = 0; k < store.ShotCount(); ++k)
        ASSERT_EQ(store.DescriptionOf(store.Shot(k)), written[static_cast<size_t>(k)]) << k;
    // A shot row stays small: its description is an offset and a length, not a string.
    EXPECT_LE(sizeof(StoredShot), 48u);

    File(store, "1", 5, 0, 6001, "IRON PIN FOUND");
    File(store, "2", 5, 0, 6002, "IRON PIN FOUND");
    File(store, "3", 5, 0, 6003, "IRON PIN");
    const auto description = [&store](int32_t k) { return store.DescriptionOf(store.Shot(k)); };
    EXPECT_EQ(description(5000).data(), description(5001).data());
    EXPECT_EQ(description(5001), "IRON PIN FOUND");
    EXPECT_EQ(description(5002), "IRON PIN");
}

// Everything a store holds, as text, so that two states can be compared whole.
std::string Dump(const ShotStore& store) {
    std::ostringstream out;
    out << "head " << store.Head().RecordText << "\n";
    for (int32_t i = 1; i <= store.PointCount(); ++i) {
        const PointRecord& p = store[i];
        out << i << " " << p.PointNumber << " " << p.FeatureCode << " " << p.RecordText << " "
            << p.ShotCount << p.HorShotCount << p.VerShotCount << " " << p.Control << " "
            << p.ControlHor << " " << p.ControlVer << " " << p.DescriptionShot << " "
            << p.DescriptionShotEmpty << " found " << store.Find(p.PointNumber, true) << " shots";
        for (const int32_t k : store.ShotsOf(i)) out << " " << k;
        out << "\n";
    }
    for (int32_t k = 0; k < store.ShotCount(); ++k) {
        const StoredShot& s = store.Shot(k);
        out << k << ": " << s.X << " " << s.Y << " " << s.Z << " " << s.Point << " "
            << s.Source.Line << " " << s.Control << " " << store.DescriptionOf(s) << "\n";
    }
    for (const int32_t i : store.ListOrder()) out << i << " ";
    return out.str();
}

// A load that files before its questions are answered can take its shots back: the store is then
// as it was, points filed under again and points made by the load alike, and files on as before.
TEST(ShotStore, TakingBackLeavesTheStoreAsItWas) {
    ShotStore store;
    File(store, "10", 5, 100, 1, "PIN");
    File(store, "20", 6, 0, 2);
    File(store, "10", 7, 0, 3, "", true);
    store.Head().RecordText = "NORTH RIDGE";
    const std::string before = Dump(store);

    store.KeepForTakingBack();
    File(store, "20", 8, 200, 4, "REBAR");       // its first description and elevation
    File(store, "10", 9, 300, 5, "CTRL", true);  // a second control
    store.ForFiling(store.Find("20", true)).FeatureCode = "IPF";
    for (int i = 0; i < 3000; ++i) File(store, "N" + std::to_string(i), 1, 1, 10 + i, "NEW");
    File(store, "20", 8, 200, 4000, "");
    EXPECT_NE(Dump(store), before);
    store.TakeBack();
    EXPECT_EQ(Dump(store), before);
    EXPECT_EQ(store.Find("N5", true), 0);

    // Filing again after taking back, and keeping it.
    store.KeepForTakingBack();
    File(store, "30", 4, 50, 6);
    store.Keep();
    store.TakeBack();  // nothing is held any more
    EXPECT_EQ(store.PointCount(), 3);
    EXPECT_EQ(store.ShotCount(), 4);
    EXPECT_EQ(Numbers(store), (std::vector<std::string>{"10", "20", "30"}));
}

// Room made a load at a time for the points grows the table as filing point by point would, at
// least twofold: many files loaded one after another, each with new points, do not copy the whole
// table once each. Counted: the points moved to a new table.
TEST(ShotStore, RoomForThePointsOfManyLoadsGrowsTwofold) {
    ShotStore store;
    size_t moved = 0;
    const PointRecord* table = nullptr;
    const auto countMoves = [&] {
        if (store.PointCount() == 0) return;
        if (table && &store[1] != table) moved += static_cast<size_t>(store.PointCount());
        table = &store[1];
    };
    for (int load = 0; load < 64; ++load) {
        store.ReserveShots(1000);
        countMoves();
        for (int i = 0; i < 100; ++i) {
            store.Create("P" + std::to_string(load * 100 + i), true);
            countMoves();
        }
    }
    EXPECT_LE(moved, 2 * static_cast<size_t>(store.PointCount()));
}

TEST(ShotStore, ListOrderIsMadeAgainWhenAPointIsCreated) {
    ShotStore sorted;
    for (const char* number : {"20", "3", "B1"}) sorted.Create(number, true);
    EXPECT_EQ(Numbers(sorted), (std::vector<std::string>{"3", "20", "B1"}));
    sorted.Create("10", true);
    sorted.Create("a1", true);  // folded: before B1
    EXPECT_EQ(Numbers(sorted), (std::vector<std::string>{"3", "10", "20", "a1", "B1"}));

    ShotStore asRead;
    for (const char* number : {"20", "3", "B1"}) asRead.Create(number, false);
    EXPECT_EQ(Numbers(asRead), (std::vector<std::string>{"20", "3", "B1"}));
    asRead.Create("10", false);
    EXPECT_EQ(Numbers(asRead), (std::vector<std::string>{"20", "3", "B1", "10"}));
}

}  // namespace
}  // namespace tandrel
