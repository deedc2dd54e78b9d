#include "plot/response_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "plot/pixel_columns.h"
#include "tests/fixtures/picture_commands.h"

namespace ventaric {
namespace {

using testing::All;
using testing::Has;
using testing::Texts;

ResponseChart Chart() {
  // A passband, a stopband at -60 dB with an exact zero, on a grid of 2049 points.
  std::vector<double> db(2049, -60);
  for (size_t k = 0; k < 800; ++k) db[k] = -0.5 * static_cast<double>(k % 3);
  db[1500] = -std::numeric_limits<double>::infinity();
  return {"the title", 10, {db, {}}, {}};
}

TEST(ResponsePictureTest, DrawsEachPixelColumnFromItsHighestToItsLowestPoint) {
  const ResponseChart chart = Chart();
  const Picture picture = ResponsePicture(chart, kResponseWidth, kResponseHeight);
  const ResponseFrame frame = ResponseFrameOf(chart, kResponseWidth, kResponseHeight);
  const std::vector<PolylineCommand> curves = All<PolylineCommand>(picture);
  ASSERT_EQ(curves.size(), 1U);
  const auto columns = static_cast<size_t>(frame.area.right - frame.area.left);
  const std::vector<std::optional<ColumnSpan>> spans =
      ReduceToColumns(chart.curves.quantized_db, columns);
  ASSERT_EQ(curves[0].points.size(), 2 * spans.size());
  for (size_t c = 0; c < spans.size(); ++c) {
    SCOPED_TRACE(c);
    const PlotPoint high = curves[0].points[2 * c];
    const PlotPoint low = curves[0].points[2 * c + 1];
    EXPECT_EQ(high.x, frame.area.left + static_cast<double>(c));
    EXPECT_EQ(low.x, high.x);
    EXPECT_EQ(high.y, frame.Y(spans[c]->high));
    EXPECT_EQ(low.y, frame.Y(spans[c]->low));
  }
  EXPECT_EQ(curves[0].points.back().x, frame.area.right);
}

TEST(ResponsePictureTest, ANullRunsJustOffTheAreaWhichClipsIt) {
  const ResponseChart chart = Chart();
  const ResponseFrame frame = ResponseFrameOf(chart, kResponseWidth, kResponseHeight);
  EXPECT_EQ(frame.db.high, 0);
  EXPECT_GT(frame.db.low, -100);  // the zero does not pull the floor down
  const double below = frame.Y(-std::numeric_limits<double>::infinity());
  EXPECT_GT(below, frame.area.bottom);
  EXPECT_EQ(below, frame.Y(frame.db.low - 10));
  const Picture picture = ResponsePicture(chart, kResponseWidth, kResponseHeight);
  const std::vector<ClipCommand> clips = All<ClipCommand>(picture);
  ASSERT_EQ(clips.size(), 2U);
  EXPECT_EQ(clips[0].box, frame.area);
  EXPECT_EQ(clips[1].box, std::nullopt);
}

TEST(ResponsePictureTest, TheLegendNamesWhatIsDrawn) {
  ResponseChart chart = Chart();
  std::vector<std::string> texts = Texts(ResponsePicture(chart, kResponseWidth, kResponseHeight));
  EXPECT_TRUE(Has(texts, "integer coefficients"));
  EXPECT_FALSE(Has(texts, "real-valued"));
  EXPECT_FALSE(Has(texts, "stopband"));
  EXPECT_TRUE(Has(texts, "the title"));
  EXPECT_TRUE(Has(texts, "Frequency (MHz)"));
  EXPECT_TRUE(Has(texts, "Magnitude (dB)"));
  chart.curves.reference_db = chart.curves.quantized_db;
  chart.bands.stopbands = {{3, 5, {0.3, 0.5}}};
  const Picture picture = ResponsePicture(chart, kResponseWidth, kResponseHeight);
  texts = Texts(picture);
  EXPECT_TRUE(Has(texts, "real-valued"));
  EXPECT_TRUE(Has(texts, "stopband"));
  EXPECT_FALSE(Has(texts, "passband"));
  const std::vector<PolylineCommand> curves = All<PolylineCommand>(picture);
  ASSERT_EQ(curves.size(), 2U);
  EXPECT_TRUE(curves[0].stroke.dash.empty());
  EXPECT_FALSE(curves[1].stroke.dash.empty());
}

// The rounding noise floor is a dotted line across the area at its level, named in the legend;
// the dB axis reaches down to a floor below the curves.
TEST(ResponsePictureTest, DrawsTheNoiseFloorDottedAcross) {
  ResponseChart chart = Chart();
  const auto dotted = [](const Picture& picture) {
    std::vector<LineCommand> lines;
    for (const LineCommand& line : All<LineCommand>(picture)) {
      if (line.stroke.dash == std::vector<double>{2, 3}) lines.push_back(line);
    }
    return lines;
  };
  EXPECT_TRUE(dotted(ResponsePicture(chart, kResponseWidth, kResponseHeight)).empty());
  EXPECT_FALSE(
      Has(Texts(ResponsePicture(chart, kResponseWidth, kResponseHeight)), "rounding noise"));
  chart.noise_floor_db = -130;
  const ResponseFrame frame = ResponseFrameOf(chart, kResponseWidth, kResponseHeight);
  EXPECT_LE(frame.db.low, -130);
  const Picture picture = ResponsePicture(chart, kResponseWidth, kResponseHeight);
  EXPECT_TRUE(Has(Texts(picture), "rounding noise"));
  const std::vector<LineCommand> lines = dotted(picture);
  ASSERT_EQ(lines.size(), 2U);  // the floor, and its sample in the legend
  EXPECT_DOUBLE_EQ(lines[0].from.y, frame.Y(-130));
  EXPECT_DOUBLE_EQ(lines[0].to.y, frame.Y(-130));
  EXPECT_DOUBLE_EQ(lines[0].from.x, frame.area.left);
  EXPECT_DOUBLE_EQ(lines[0].to.x, frame.area.right);
}

TEST(ResponsePictureTest, TextThatIsNoUtf8IsReplacedNotDropped) {
  const Picture picture = MessagePicture(
      "a\xff"
      "b",
      400, 300);
  EXPECT_EQ(Texts(picture), std::vector<std::string>{"a\xEF\xBF\xBD"
                                                     "b"});
}

}  // namespace
}  // namespace ventaric
