#include <optional>
#include <string>
#include <vector>

#include "model/coef_list_text.h"
#include "python/bindings.h"
#include "python/request.h"
#include "python/result_object.h"
#include "python/values.h"
#include "report/result_json.h"
#include "report/structure_bound.h"
#include "response/filter_response.h"
#include "study/estimate_texts.h"
#include "study/response_figures.h"
#include "syntax/field_fault.h"

namespace ventaric::python {
namespace {

constexpr const char* kEstimateDoc = R"(estimate(coefs, *, min=0, max=1, add=0, gain=-0.5, decim=2,
         form="direct", block=None, block_depth=None, block_time=None, block_graph=None,
         liberty=None, cells=None, activity=None, pipeline=None, clock=None,
         output_bits=None, rounding=None, prune=None, interp=None, structure=False, stopbands=None, passbands=None, fs=10, inv_area=6, ..., power_ratio=2)

Estimates the cells, area and power of the FIR filter with the integer coefficients `coefs`
(a list or numpy array of integers; quantize real values with quantize() first).

The keywords are the command line's options with "_" for "-", numbers or texts: min and max
(the input range), add (the additive term), gain (the DC gain), decim (the decimation), fs (MHz)
and the cell figures inv_area ... ff_power, area_ratio, power_ratio. form is "direct",
"transposed", "folded" or "all" (then a list of three results; "both" gives the first two). block, block_depth, block_time and
block_graph choose the transposed form's multiplier block. liberty names a Liberty file or a
preset ("osu018", "osu035", "osu050"), whose cells give the cell figures not given; cells
("INV,HA,FA,FF" or four names) and activity as --liberty-cells and --activity. pipeline (adder
levels per stage, or "auto" with clock in MHz and a library) pipelines every form. output_bits
and rounding ("truncate", "round", "convergent") cut the output as --output-bits and
--rounding, and prune (output LSBs) prunes the partial sums as --prune; interp (1 to 1024) interpolates as --interp, decimating by 1 unless decim is given,
and then the bands are read against the output rate. structure=True
adds the structure report; stopbands and passbands ([(F1, F2)] in MHz) add the response's
figures.

Returns an EstimateResult (a list with form="all"; a folded result of a filter that is not symmetric then has its
"error"). A refusal raises ValueError with the
command line's message, e.g. '--decim: "0" is not a positive integer'.)";

struct Computed {
  std::vector<std::string> lines;
  std::optional<std::string> fault;
};

/// The estimate's JSON lines, computed without Python.
Computed Compute(const Request& request, const InputValues& values, bool structure,
                 const ResponseBands& bands) {
  const Expected<std::vector<EstimateResult>> estimated =
      EstimateValues(values, request.forms, request.block, request.pipelining);
  if (!estimated) return {{}, FieldFaultLine(estimated.error(), request.texts)};
  const EstimateResult& front = estimated->front();
  if (structure) {
    if (std::optional<std::string> refusal = StructureRefusal(front.trace)) {
      return {{}, "--structure: " + *refusal};
    }
  }
  std::optional<ResponseFigures> figures;
  if (!bands.empty()) {
    figures = FiguresOf(FilterResponse(AsReals(front.trace.params.coefs)), nullptr, 1.0, bands);
  }
  const ResultNotes notes{
      std::nullopt,     std::nullopt, std::nullopt, structure, figures ? &*figures : nullptr,
      request.library()};
  Computed computed;
  for (const EstimateResult& result : *estimated)
    computed.lines.push_back(ResultJson(result, notes));
  return computed;
}

py::object Estimate(const py::object& coefs, const py::kwargs& kwargs) {
  Keywords keywords(kwargs, "estimate");
  Request request = ReadRequest(keywords);
  const bool structure = keywords.Flag("structure");
  const ResponseBands bands = ReadBandKeywords(keywords, request.texts, request.output.interp);
  keywords.Finish();
  std::vector<int64_t> taps = IntegerList(coefs, "coefs");
  request.texts[static_cast<size_t>(Field::kCoefs)] = CoefListText(taps);
  const InputValues values = ReadTapValues(request.texts, std::move(taps), request.output);
  Computed computed;
  {
    const py::gil_scoped_release release;
    computed = Compute(request, values, structure, bands);
  }
  if (computed.fault) throw py::value_error(*computed.fault);
  if (computed.lines.size() == 1) return py::cast(ResultObject(computed.lines.front()));
  py::list results;
  for (const std::string& line : computed.lines) results.append(py::cast(ResultObject(line)));
  return results;
}

}  // namespace

void AddEstimate(py::module_& module) {
  AddResultClass(module);
  module.def("estimate", &Estimate, py::arg("coefs"), kEstimateDoc);
}

}  // namespace ventaric::python
