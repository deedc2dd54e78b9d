#include "cli/response_request.h"

#include <filesystem>

#include "coefs/quantize.h"
#include "plot/picture_file.h"
#include "study/noise_floor.h"
#include "study/output_request.h"
#include "syntax/field_message.h"
#include "syntax/parse_real.h"

namespace ventaric {

Expected<ResponseBands> ResponseBandsOf(const CliOptions& options) {
  if (options.response) {
    if (std::optional<std::string> fault = PlotNameFault(*options.response)) {
      return Error{"response", std::nullopt, Escape(*options.response) + ": " + *fault};
    }
  }
  // The options were read before: a factor that does not read is refused already.
  const Expected<OutputChoice> output = ReadOutputChoice(options.output);
  Expected<ResponseBands> bands =
      ReadBands(options.stopbands, options.passbands,
                options.texts[static_cast<size_t>(Field::kFs)], output ? output.value().interp : 1);
  if (!bands) return bands;
  const std::string& fs = options.texts[static_cast<size_t>(Field::kFs)];
  // A sample rate that does not read is the estimate's to refuse.
  if (options.response && ParseReal(fs).status == RealStatus::kValid &&
      !(ParseReal(fs).value > 0)) {
    return Error{"response", std::nullopt, "the sample rate " + Quote(fs) + " is not positive"};
  }
  return bands;
}

bool WantsResponse(const CliOptions& options, const ResponseBands& bands) {
  return options.response || !bands.empty();
}

std::string FilterName(const CliOptions& options) {
  if (!options.coefs_file) return "--coefs";
  if (*options.coefs_file == "-") return "standard input";
  return std::filesystem::path(*options.coefs_file).filename().string();
}

EstimateResponse MeasureResponse(const std::vector<int64_t>& coefs,
                                 std::optional<std::vector<double>> reference, double scale,
                                 const ResponseBands& bands) {
  EstimateResponse response{FilterResponse(AsReals(coefs)), std::nullopt, scale, {}};
  if (reference) response.reference.emplace(std::move(*reference));
  response.figures = FiguresOf(response.quantized,
                               response.reference ? &*response.reference : nullptr, scale, bands);
  return response;
}

std::string ResponseTitle(const CliOptions& options, const EstimateTrace& trace) {
  const std::string interpolating =
      trace.graph.interp > 1 ? ", interpolating by " + std::to_string(trace.graph.interp) : "";
  return "Magnitude response: " + FilterName(options) + ", " +
         std::to_string(trace.graph.tap_cnt()) + " taps, " +
         std::to_string(WordLength(trace.params.coefs)) + "-bit coefficients" + interpolating;
}

ResponseChart ResponseChartOf(std::string title, const EstimateResponse& response,
                              const ResponseBands& bands) {
  const FilterResponse* reference = response.reference ? &*response.reference : nullptr;
  return {std::move(title), bands.fs_mhz,
          ResponseCurvesOf(response.quantized, reference, response.scale), bands};
}

std::optional<std::string> AddResponsePlot(OutputFiles& files, const CliOptions& options,
                                           const EstimateResponse& response,
                                           const ResponseBands& bands, const EstimateTrace& trace) {
  ResponseChart chart = ResponseChartOf(ResponseTitle(options, trace), response, bands);
  chart.noise_floor_db =
      NoiseFloorDb(trace, response.reference ? response.reference->Peak() * response.scale
                                             : response.quantized.Peak());
  const Picture picture = ResponsePicture(chart, kResponseWidth, kResponseHeight);
  const std::string& path = *options.response;
  return files.Add(
      path, [&](std::ostream& stream) { return DrawPicture(picture, path, stream); },
      [&path](const std::string& fault) { return "--response: " + Escape(path) + ": " + fault; });
}

}  // namespace ventaric
