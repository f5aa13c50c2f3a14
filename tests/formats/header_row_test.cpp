// Header rows as surveying and GIS programs write them: which column is read as what, which are
// left, which of several columns naming one coordinate is read, and the units their names give.
#include "formats/header_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/delimited_layout.h"

namespace tandrel {
namespace {

std::vector<std::string> Fields(const std::string& row) {
    return SplitFields(row, FieldDelimiter::Comma);
}

// The first data line under the row: which of its fields hold numbers.
std::vector<bool> Numeric(const std::string& line) {
    std::vector<bool> numeric;
    for (const std::string& field : Fields(line)) {
        const bool number =
            !field.empty() && field.find_first_not_of("0123456789.-+") == std::string::npos;
        numeric.push_back(number);
    }
    return numeric;
}

TEST(HeaderRow, ColumnsReadByTheirNames) {
    const struct {
        const char* header;
        const char* firstLine;  // empty: no data line under the row
        const char* columns;
        const char* read;
        const char* notRead;
        const char* choices;
        LengthUnit grid, height;
    } cases[] = {
        {"PT,NORTH,EAST,ELEV,DESC", "", "PNEZD", "P=PT, N=NORTH, E=EAST, Z=ELEV, D=DESC", "", "",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
        {"ID,Y,X,Z,Description,Code", "", "PNEZDC", "P=ID, N=Y, E=X, Z=Z, D=Description, C=Code",
         "", "", LengthUnit::Unsaid, LengthUnit::Unsaid},
        // A height by a name the old list did not know, with a qualifier and a unit glued on.
        {"Name,UTM_Zone,Easting,Northing,AdjH_m,Release", "1770,56,386930.0,7327717.5,12.3,R2",
         "P-ENZ-", "P=Name, E=Easting, N=Northing, Z=AdjH_m", "UTM_Zone, Release", "",
         LengthUnit::Unsaid, LengthUnit::Metres},
        {"NAME,Northing,Easting,HAE", "", "PNEZ", "P=NAME, N=Northing, E=Easting, Z=HAE", "", "",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
        {"ID,POINT_X,POINT_Y,Altitude", "", "PENZ", "P=ID, E=POINT_X, N=POINT_Y, Z=Altitude", "",
         "", LengthUnit::Unsaid, LengthUnit::Unsaid},
        // A point by a name of its own: north stays north.
        {"STATION,Northing,Easting", "", "PNE", "P=STATION, N=Northing, E=Easting", "", "",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
        // No point name: the first column that names nothing known.
        {"FID,POINT_X,POINT_Y,POINT_Z,Point_ID", "", "-ENZP",
         "E=POINT_X, N=POINT_Y, Z=POINT_Z, P=Point_ID", "FID", "", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        {"Target,Grid Northing (m),Grid Easting (m),Elev (m)", "", "PNEZ",
         "P=Target, N=Grid Northing (m), E=Grid Easting (m), Z=Elev (m)", "", "",
         LengthUnit::Metres, LengthUnit::Metres},
        {"Mark,N [US ft],E [US ft],RL_ift", "", "PNEZ",
         "P=Mark, N=N [US ft], E=E [US ft], Z=RL_ift", "", "", LengthUnit::UsSurveyFeet,
         LengthUnit::InternationalFeet},
        // Each coordinate named four times (two measurements, their average, the difference):
        // the first whose value is a number is read, and the load says which.
        {"Point,Northing,Easting,Height,Northing,Easting,Height,Northing,Easting,Height",
         "G1,7000.1,300.2,10.1,7000.2,300.1,10.2,7000.15,300.15,10.15", "PNEZ------",
         "P=Point, N=Northing, E=Easting, Z=Height",
         "Northing, Easting, Height, Northing, Easting, Height",
         "northing read from column 2 \"Northing\", not from columns 5, 8; easting read from "
         "column 3 \"Easting\", not from columns 6, 9; height read from column 4 \"Height\", not "
         "from columns 7, 10",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
        // Degrees written with colons give way to decimal degrees; feet in a name are US feet.
        {"PID,REF_MARK,ELEV_FT,DESC,LAT_DEG,LONG_DEG,LAT_DEC,LONG_DEC",
         "AB1,RM 4,152.31,\"PIN, CAPPED\",37:19:25.4,-121:53:22.1,37.323722,-121.889472",
         "P-ZD--AO", "P=PID, Z=ELEV_FT, D=DESC, A=LAT_DEC, O=LONG_DEC",
         "REF_MARK, LAT_DEG, LONG_DEG",
         "latitude read from column 7 \"LAT_DEC\", not from column 5; longitude read from column 8 "
         "\"LONG_DEC\", not from column 6",
         LengthUnit::Unsaid, LengthUnit::UsSurveyFeet},
        // With both heights, the orthometric one is the elevation.
        {"Point,Lat,Lon,Ellipsoidal Height,Orthometric Height", "", "PAO-Z",
         "P=Point, A=Lat, O=Lon, Z=Orthometric Height", "Ellipsoidal Height",
         "height read from column 5 \"Orthometric Height\", not from column 4", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        // Grid columns beside longitude and latitude: the file is projected already. Heights of
        // an instrument or the geoid are no elevation.
        {"Point,Lat,Lon,Northing,Easting,Rod Height,Geoid Height", "", "P--NE--",
         "P=Point, N=Northing, E=Easting", "Lat, Lon, Rod Height, Geoid Height", "",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
        {"Pn,Remarks,N,E", "", "PDNE", "P=Pn, D=Remarks, N=N, E=E", "", "", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        // Heights named with their datum or sea level, names holding a comma or a degree sign.
        {"Name,Northing,Easting,RL (AHD)", "", "PNEZ", "P=Name, N=Northing, E=Easting, Z=RL (AHD)",
         "", "", LengthUnit::Unsaid, LengthUnit::Unsaid},
        {"Name,Northing,Easting,Elev_NAVD88_ft", "", "PNEZ",
         "P=Name, N=Northing, E=Easting, Z=Elev_NAVD88_ft", "", "", LengthUnit::Unsaid,
         LengthUnit::UsSurveyFeet},
        {"Name,Northing,Easting,Height (m a.s.l.)", "", "PNEZ",
         "P=Name, N=Northing, E=Easting, Z=Height (m a.s.l.)", "", "", LengthUnit::Unsaid,
         LengthUnit::Metres},
        {"Pt,\"Northing, m\",\"Easting, m\",Elev", "", "PNEZ",
         "P=Pt, N=Northing, m, E=Easting, m, Z=Elev", "", "", LengthUnit::Metres,
         LengthUnit::Unsaid},
        {"Pt,Latitude (\xC2\xB0),Longitude (\xB0)", "", "PAO",
         "P=Pt, A=Latitude (\xC2\xB0), O=Longitude (\xB0)", "", "", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        // A loose name ("HT", often a target's height) gives way to an elevation.
        {"PT,N,E,HT,ELEV", "1,5000,3000,1.8,100", "PNE-Z", "P=PT, N=N, E=E, Z=ELEV", "HT",
         "height read from column 5 \"ELEV\", not from column 4", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        // A point column with no name, as spreadsheets leave the first.
        {",Northing,Easting,Elevation", "", "PNEZ",
         "P=column 1, N=Northing, E=Easting, Z=Elevation", "", "", LengthUnit::Unsaid,
         LengthUnit::Unsaid},
        // A height whose name is not understood is told, not dropped without a word.
        {"Name,Northing,Easting,Height of mark", "", "PNE-", "P=Name, N=Northing, E=Easting",
         "Height of mark", "no elevation read, though \"Height of mark\" may name one",
         LengthUnit::Unsaid, LengthUnit::Unsaid},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        const auto fields = Fields(c.header);
        ASSERT_TRUE(NamesTwoCoordinates(fields));
        const HeaderRowReading reading = ReadHeaderRow(fields, Numeric(c.firstLine));
        EXPECT_EQ(reading.refusal, "");
        EXPECT_EQ(reading.columns, c.columns);
        EXPECT_EQ(reading.named.read, c.read);
        EXPECT_EQ(reading.named.notRead, c.notRead);
        EXPECT_EQ(reading.named.choices, c.choices);
        EXPECT_EQ(reading.named.gridUnit, c.grid);
        EXPECT_EQ(reading.named.heightUnit, c.height);
    }
}

TEST(HeaderRow, RowsThatAreNoHeaderOrNameNoPoint) {
    // Not header rows: fewer than two coordinates named.
    for (const char* row : {"101,5000.0,2000.0,800.0", "Point,North", "Job 12,North Ridge",
                            "SS,Rod Height,Sigma N,Geoid Height"}) {
        SCOPED_TRACE(row);
        EXPECT_FALSE(NamesTwoCoordinates(Fields(row)));
    }
    // Header rows with no column that can be the point's: refused, never guessed.
    for (const char* row : {"x,y,X,Y", "North,East,Elev"}) {
        SCOPED_TRACE(row);
        ASSERT_TRUE(NamesTwoCoordinates(Fields(row)));
        EXPECT_EQ(ReadHeaderRow(Fields(row), {}).refusal,
                  "No column of the header row names a point");
    }
}

TEST(HeaderRow, FoundAmongTheFirstTenLines) {
    const std::string grouped =
        "# survey of the yard\n"
        ",1st Measurement,,,2nd Measurement,,\n"
        "Point,Northing,Easting,Height,Northing,Easting,Height\n"
        "G1,7000.1,300.2,10.1,7000.2,300.1,10.2\n";
    EXPECT_EQ(FindHeaderRow(grouped), 3);
    std::string late;
    for (int i = 0; i < kHeaderRowWithin; ++i) late += "title line " + std::to_string(i) + "\n";
    EXPECT_EQ(FindHeaderRow(late + "Point,Northing,Easting\n1,2,3\n"), 0);
    EXPECT_EQ(FindHeaderRow("1,2000.0,5000.0,10.0\n2,2001.0,5001.0,11.0\n"), 0);
    // Titles that happen to name coordinates are not taken for the header: the point column
    // would be a guess the data below do not bear out.
    EXPECT_EQ(FindHeaderRow("Control list: Northing, Easting, Elevation\nPt,N,E,Z\n"
                            "1,5000.00,3000.00,100.00\n"),
              2);
    EXPECT_EQ(FindHeaderRow("Site survey - Easting and Northing in metres\n"
                            "1,3000.00,5000.00,100.00\n"),
              0);
    EXPECT_EQ(FindHeaderRow("1 5000.00 3000.00 100.00 BLDG N E COR\n"
                            "2 5100.00 3100.00 101.00 BLDG N E COR\n"),
              0);
}

}  // namespace
}  // namespace tandrel
