/*
 * Checks the C++ example that the engine writes from its current job, by comparing the text of the
 * file with the calls expected in it. Each test fills an engine, exports it into a temporary
 * folder and searches the bytes read back. The text depends on when the export happens: inside the
 * finish event the job is still there, while after Start has returned its parts and sheets are
 * gone. Neighbouring records that compare equal are folded into one loop, so single calls appear
 * only for records that differ from their neighbours.
 */
#include "nesting_job.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <string>

namespace plazor::testing {

namespace export_test {

// Each call in the same folder writes to the same file name, so a second export replaces the
// first. The file is read as bytes, which keeps the \r\n line ends visible to the comparisons.
std::string Export(TQuillonCut2D& engine, const veltocam::testing::TempFolder& folder) {
    const auto file = folder.path() / "example.cpp";
    EXPECT_TRUE(engine.WriteExampleCode(file.string()));
    return veltocam::testing::readBytes(file);
}

}  // namespace export_test

TEST(NestingExport, EmptyJobWritesHeadSettingsAndCounts) {
    veltocam::testing::TempFolder folder;
    TQuillonCut2D engine;
    const std::string text = export_test::Export(engine, folder);
    // The whole text is compared, so the order of the settings counts too. Real numbers carry 15
    // decimals, which is why the precision 1e-6 appears as 0.000001000000000, and no line end
    // follows the closing brace.
    const std::string expected =
        "// 1.0.0.2\r\n"
        "void Example_xxx(TQuillonCut2DX* QuillonCut2DX, TTessvarX *TessvarX, extra& info)\r\n"
        "{\r\n"
        "  QuillonCut2DX->set_CutterDiameter(0.000000000000000);\r\n"
        "  QuillonCut2DX->set_Resolution(1.000000000000000);\r\n"
        "  QuillonCut2DX->set_Precision(0.000001000000000);\r\n"
        "  QuillonCut2DX->set_RotationCenter(0);\r\n"
        "  QuillonCut2DX->set_CutterType(0);\r\n"
        "  QuillonCut2DX->set_RandomSeed(0);\r\n"
        "  QuillonCut2DX->set_OptimizationLevel(100);\r\n"
        "  QuillonCut2DX->set_OptimizationStartingDirection(0);\r\n"
        "  QuillonCut2DX->set_OptimizationStartingCorner(0);\r\n"
        "  QuillonCut2DX->set_NumberOfParts(0);\r\n"
        "  QuillonCut2DX->set_NumberOfStockPieces(0);\r\n"
        "//  FTotalNumberOfUtilizedDemandPieces = 0\r\n"
        "//  FTotalNumberOfUtilizedRepositoryPieces = 0\r\n"
        "}";
    EXPECT_EQ(text, expected);
}

TEST(NestingExport, RunsOfEqualRecordsAndArcs) {
    veltocam::testing::TempFolder folder;
    TQuillonCut2D engine;
    engine.SetNumberOfParts(6);
    SetRectanglePart(engine, 0, 10, 5);
    engine.SetPartArc(0, 3, 0, 2.5, 1, 77);
    SetRectanglePart(engine, 1, 20, 5);
    engine.SetPartArc(1, 1, 20, 2.5, -1, 8);
    // Parts 2, 3 and 4 are equal and form the one run among the parts; parts 0 and 1 differ in
    // width and arcs, and part 5 is a circle.
    for (int i = 2; i < 5; ++i) SetRectanglePart(engine, i, 30, 5);
    engine.SetPart(5, 1, 0, 1, 2, 3, 1, 0, 0, 0, 0, 0, 12);
    engine.SetPartHole(5, 0, 1, 0, 1, 2, 1, 1, 4);
    engine.SetNumberOfStockPieces(2);
    SetRectangleSheet(engine, 0, 0, 0, 100, 50, 0, 3);
    SetRectangleSheet(engine, 1, 0, 0, 100, 50, 0, 4);
    const std::string text = export_test::Export(engine, folder);
    // For a polygon the unused centre and radius are written as a bare 0, while the circle below
    // gets all three with 15 decimals.
    EXPECT_NE(text.find("  QuillonCut2DX->SetPart(0, 0, 4, 0, 0, 0, 0, 90.000000000000000, 0.000000000000000, "
                        "0.000000000000000, 0, 0, 0);\r\n"),
              std::string::npos);
    // The arc call must follow the vertex call of the same index, because SetPartVertex clears an
    // arc when the example is run.
    EXPECT_NE(text.find("  QuillonCut2DX->SetPartVertex(0, 3, 0.000000000000000, 5.000000000000000, 0);\r\n"
                        "  QuillonCut2DX->SetPartArc(0, 3, 0.000000000000000, 2.500000000000000, 1, 77);\r\n"),
              std::string::npos);
    // The direction is a signed number: a clockwise -1 is not written as its byte 255.
    EXPECT_NE(text.find("  QuillonCut2DX->SetPartArc(1, 1, 20.000000000000000, 2.500000000000000, -1, 8);\r\n"),
              std::string::npos);
    // The loop covers indices 2 to 4 and passes i as the last argument in place of a fixed number.
    EXPECT_NE(text.find("  for (int i = 2; i < 5; i++){\r\n"
                        "    QuillonCut2DX->SetPart(i, 0, 4, 0, 0, 0, 0, 90.000000000000000, 0.000000000000000, "
                        "0.000000000000000, 0, 0, i);\r\n"
                        "    QuillonCut2DX->SetPartVertex(i, 0, 0.000000000000000, 0.000000000000000, 0);\r\n"),
              std::string::npos);
    EXPECT_NE(text.find("  QuillonCut2DX->SetPart(5, 1, 0, 1.000000000000000, 2.000000000000000, 3.000000000000000, "
                        "1, 0.000000000000000, 0.000000000000000, 0.000000000000000, 0, 0, 12);\r\n"
                        "  QuillonCut2DX->SetPartHole(5, 0, 1, 0, 1.000000000000000, 2.000000000000000, "
                        "1.000000000000000, 1, 4);\r\n"),
              std::string::npos);
    // The sheets were given 3 and 4 as last arguments and still share a loop, which writes i
    // there, so 0 and 1 take their place. The space after the semicolon is part of the expected
    // text.
    EXPECT_NE(text.find("  for (int i = 0; i < 2; i++){\r\n"
                        "    QuillonCut2DX->SetStock(i, 0, 4, 0, 0, 0, 0, 0.000000000000000, 0, i); \r\n"),
              std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 3), "\r\n}");
}

TEST(NestingExport, RotationTablesAreWrittenSoTheExampleRebuildsThem) {
    veltocam::testing::TempFolder folder;
    TQuillonCut2D engine;
    engine.SetNumberOfParts(1);
    engine.SetPartWithRotationTable(0, 0, 3, 0, 0, 0, 0, 2, 0, 0, 0, 0, 5);
    // The angles 30 and 120 cannot come from a step, since tables built from a step begin at 0.
    // The example therefore has to write the table size and then each angle.
    engine.SetPartRotationAngle(0, 0, 30);
    engine.SetPartRotationAngle(0, 1, 120);
    const std::string text = export_test::Export(engine, folder);
    EXPECT_NE(text.find("  QuillonCut2DX->SetPartWithRotationTable(0, 0, 3, 0, 0, 0, 0, 2, 0.000000000000000, "
                        "0.000000000000000, 0, 0, 5);\r\n"
                        "  QuillonCut2DX->SetPartRotationAngle(0, 0, 30.000000000000000);\r\n"
                        "  QuillonCut2DX->SetPartRotationAngle(0, 1, 120.000000000000000);\r\n"),
              std::string::npos);
}

TEST(NestingExport, CountsOfTheLastRunAndUnwritableFiles) {
    veltocam::testing::TempFolder folder;
    TQuillonCut2D engine;
    engine.SetOptimizationLevel(1);
    engine.SetNumberOfStockPieces(1);
    SetRectangleSheet(engine, 0, 0, 0, 100, 100);
    engine.SetNumberOfParts(3);
    for (int i = 0; i < 3; ++i) SetRectanglePart(engine, i, 10, 10);
    EngineEvents events;
    events.Install(engine);
    std::string inside;
    // The export is taken inside the finish event because the job is emptied by the time Start
    // returns.
    events.finish = [&] { inside = export_test::Export(engine, folder); };
    engine.Start();
    EXPECT_NE(inside.find("//  FTotalNumberOfUtilizedDemandPieces = 3\r\n//  FTotalNumberOfUtilizedRepositoryPieces = 1\r\n"),
              std::string::npos);
    const std::string after = export_test::Export(engine, folder);
    // After the run the parts and sheets are gone. The count of placed parts stays at 3, but the
    // count of used sheets drops from 1 to 0.
    EXPECT_NE(after.find("set_NumberOfParts(0);\r\n  QuillonCut2DX->set_NumberOfStockPieces(0);"), std::string::npos);
    EXPECT_NE(after.find("//  FTotalNumberOfUtilizedDemandPieces = 3\r\n//  FTotalNumberOfUtilizedRepositoryPieces = 0\r\n"),
              std::string::npos);

    // The folder "missing" does not exist and the export does not create it. The failure shows
    // twice: in the return value and in the code kept for GetLastError.
    EXPECT_FALSE(engine.WriteExampleCode((folder.path() / "missing" / "x.cpp").string()));
    std::int32_t code = 0, a = -1, b = -1;
    engine.GetLastError(code, a, b);
    EXPECT_EQ(code, kErrorFileNotWritten);
}

}  // namespace plazor::testing
