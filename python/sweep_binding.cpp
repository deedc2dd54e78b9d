#include "coefs/quantize.h"
#include "python/bindings.h"
#include "python/request.h"
#include "python/result_object.h"
#include "python/values.h"
#include "report/result_json.h"
#include "study/sweep.h"

namespace ventaric::python {
namespace {

constexpr const char* kSweepDoc =
    R"(sweep(reals, *, bits=(8, 16), form="direct", block=None, stopbands=None, passbands=None, min=0, max=1, ...) -> list[dict]

Quantizes the real coefficients to every word length from bits[0] to bits[1] (2 to 53) and
estimates each, as the command line's --sweep-bits A:B --json does: one dict per word length
and form (with form="all", the direct form's rows first), each its JSON line: "bits", then
the estimate with "scale" and "coefs", or "error" where that word length failed. The other
keywords are estimate()'s. Raises ValueError when no word length could be estimated.)";

BitsRange ReadRange(Keywords& keywords) {
  const std::optional<py::object> value = keywords.Take("bits");
  if (!value) return {8, 16};
  std::string text;
  if (py::isinstance<py::int_>(*value) && !py::isinstance<py::bool_>(*value)) {
    text = ValueText(*value, "bits") + ":" + ValueText(*value, "bits");
  } else if (py::isinstance<py::sequence>(*value) && !py::isinstance<py::str>(*value) &&
             py::len(*value) == 2) {
    const py::sequence pair = py::reinterpret_borrow<py::sequence>(*value);
    for (const py::handle end : pair) {
      if (!py::isinstance<py::int_>(end) || py::isinstance<py::bool_>(end)) {
        throw py::type_error("bits: expected two ints, not " + TypeName(end));
      }
    }
    text = ValueText(pair[0], "bits") + ":" + ValueText(pair[1], "bits");
  } else {
    throw py::type_error("bits: expected a pair (A, B) of ints, not " + TypeName(*value));
  }
  const std::optional<BitsRange> range = ReadBitsRange(text);
  if (!range) {
    throw py::value_error("--sweep-bits: \"" + text + "\" is not A:B with " +
                          std::to_string(kMinBits) + " <= A <= B <= " + std::to_string(kMaxBits));
  }
  return *range;
}

struct Computed {
  std::vector<std::string> lines;
  std::optional<std::string> fault;
};

Computed Compute(const CoefItems& items, const Request& request, BitsRange range,
                 const ResponseBands& bands) {
  Computed computed;
  for (const FilterForm form : request.forms) {
    const std::vector<SweepRow> rows = Sweep(items, request.texts, range, bands, form,
                                             request.block, request.pipelining, request.output);
    if (FirstEstimated(rows) == nullptr) {
      const SweepRow& first = rows.front();
      return {{}, "--sweep-bits: at " + std::to_string(first.bits) + " bits: " + first.fault};
    }
    for (const SweepRow& row : rows) {
      if (!row.result) {
        computed.lines.push_back(SweepErrorJson(row.bits, form, row.fault));
        continue;
      }
      const ResultNotes notes{
          std::nullopt,     row.scale, row.bits, false, row.response ? &*row.response : nullptr,
          request.library()};
      computed.lines.push_back(ResultJson(*row.result, notes));
    }
  }
  return computed;
}

py::list SweepOf(const py::object& reals, const py::kwargs& kwargs) {
  Keywords keywords(kwargs, "sweep");
  const BitsRange range = ReadRange(keywords);
  const Request request = ReadRequest(keywords);
  const ResponseBands bands = ReadBandKeywords(keywords, request.texts, request.output.interp);
  keywords.Finish();
  CoefItems items;
  for (std::string& text : NumberTexts(reals, "reals")) items.items.push_back({std::move(text), 0});
  if (items.items.empty()) throw py::value_error("reals: no coefficients given");
  Computed computed;
  {
    const py::gil_scoped_release release;
    computed = Compute(items, request, range, bands);
  }
  if (computed.fault) throw py::value_error(*computed.fault);
  py::list rows;
  for (const std::string& line : computed.lines) rows.append(ParseJson(line));
  return rows;
}

}  // namespace

void AddSweep(py::module_& module) { module.def("sweep", &SweepOf, py::arg("reals"), kSweepDoc); }

}  // namespace ventaric::python
