#include "study/response_figures.h"

#include "response/band_figures.h"
#include "response/quantization_error.h"

namespace ventaric {
namespace {

using Figure = double (*)(const FilterResponse&, Band);

std::vector<BandFigure> BandFigures(const std::vector<FrequencyBand>& bands, Figure figure,
                                    const FilterResponse& quantized,
                                    const FilterResponse* reference) {
  std::vector<BandFigure> figures;
  for (const FrequencyBand& band : bands) {
    BandFigure& f = figures.emplace_back(BandFigure{band, figure(quantized, band.band), {}});
    if (reference != nullptr) f.reference_db = figure(*reference, band.band);
  }
  return figures;
}

}  // namespace

ResponseFigures FiguresOf(const FilterResponse& quantized, const FilterResponse* reference,
                          double scale, const ResponseBands& bands) {
  ResponseFigures figures;
  figures.stopbands = BandFigures(bands.stopbands, StopbandAttenuationDb, quantized, reference);
  figures.passbands = BandFigures(bands.passbands, PassbandRippleDb, quantized, reference);
  if (reference != nullptr) {
    figures.quantization_error_db = QuantizationErrorDb(quantized.taps(), *reference, scale);
  }
  return figures;
}

}  // namespace ventaric
