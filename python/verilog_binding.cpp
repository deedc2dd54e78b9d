#include <sstream>

#include "files/output_file.h"
#include "model/coef_list_text.h"
#include "model/quoted_text.h"
#include "model/verilog_name.h"
#include "netlist/build_netlist.h"
#include "netlist/verilog_writer.h"
#include "python/bindings.h"
#include "python/request.h"
#include "python/values.h"
#include "report/netlist_style.h"
#include "study/estimate_texts.h"
#include "syntax/field_fault.h"
#include "ventaric/version.h"

namespace ventaric::python {
namespace {

constexpr const char* kVerilogDoc =
    R"(verilog(coefs, *, form="direct", block=None, module=None, reset=False, register_output=False, path=None, min=0, max=1, ...) -> str | None

The filter's bit-level netlist as a Verilog-2001 file, as the command line's --verilog writes
it: the text, or with path written whole to that file (None is returned). module names the
filter module and prefixes the cell modules; reset adds an input rst; register_output puts a
register on y; liberty instantiates the library's cells. The other keywords are estimate()'s;
form is "direct" or "transposed".)";

struct Netlisting {
  std::optional<std::string> module;
  bool reset = false;
  bool register_output = false;
  std::optional<std::string> path;
};

Netlisting TakeNetlisting(Keywords& keywords) {
  Netlisting netlisting;
  if (const std::optional<py::object> module = keywords.Take("module")) {
    if (!py::isinstance<py::str>(*module)) {
      throw py::type_error("module: expected a str, not " + TypeName(*module));
    }
    netlisting.module = module->cast<std::string>();
    if (std::optional<std::string> fault = VerilogNameFault(*netlisting.module)) {
      throw py::value_error("--module: " + Quote(*netlisting.module) + " " + *fault);
    }
  }
  netlisting.reset = keywords.Flag("reset");
  netlisting.register_output = keywords.Flag("register_output");
  if (const std::optional<py::object> path = keywords.Take("path")) {
    netlisting.path = PathText(*path, "path");
  }
  return netlisting;
}

struct Written {
  std::string text;
  std::optional<std::string> fault;  ///< a refusal of the estimate or the netlist
  std::optional<std::string> file_fault;
};

Written Write(const Request& request, const InputValues& values, const Netlisting& netlisting) {
  const Expected<std::vector<EstimateResult>> estimated =
      EstimateValues(values, request.forms, request.block, request.pipelining);
  if (!estimated) return {{}, FieldFaultLine(estimated.error(), request.texts), std::nullopt};
  const EstimateTrace& trace = estimated->front().trace;
  const Expected<Netlist> netlist =
      TryBuildNetlist(trace, NetlistOptions{netlisting.register_output});
  if (!netlist) return {{}, "--verilog: " + netlist.error().message, std::nullopt};
  const VerilogStyle style = NetlistStyle(netlisting.module, netlisting.reset, request.library(),
                                          "Ventaric " VENTARIC_VERSION);
  if (!netlisting.path) {
    std::ostringstream stream;
    WriteVerilogFile(*netlist, trace, style, stream);
    return {stream.str(), std::nullopt, std::nullopt};
  }
  const std::optional<std::string> fault =
      WriteFileWhole(*netlisting.path, [&](std::ostream& stream) -> std::optional<std::string> {
        WriteVerilogFile(*netlist, trace, style, stream);
        return std::nullopt;
      });
  if (!fault) return {};
  return {{}, std::nullopt, "--verilog: " + Quote(*netlisting.path) + " " + *fault};
}

py::object Verilog(const py::object& coefs, const py::kwargs& kwargs) {
  Keywords keywords(kwargs, "verilog");
  Request request = ReadRequest(keywords);
  const Netlisting netlisting = TakeNetlisting(keywords);
  keywords.Finish();
  if (request.forms.size() > 1) throw py::value_error("--form both: --verilog takes one form");
  if (netlisting.path) {
    if (std::optional<std::string> fault = OutputPathFault(*netlisting.path)) {
      throw py::value_error("--verilog: " + Quote(*netlisting.path) + " " + *fault);
    }
  }
  std::vector<int64_t> taps = IntegerList(coefs, "coefs");
  request.texts[static_cast<size_t>(Field::kCoefs)] = CoefListText(taps);
  const InputValues values = ReadTapValues(request.texts, std::move(taps), request.output);
  Written written;
  {
    const py::gil_scoped_release release;
    written = Write(request, values, netlisting);
  }
  if (written.fault) throw py::value_error(*written.fault);
  if (written.file_fault) {
    PyErr_SetString(PyExc_OSError, written.file_fault->c_str());
    throw py::error_already_set();
  }
  if (netlisting.path) return py::none();
  return py::str(written.text);
}

}  // namespace

void AddVerilog(py::module_& module) {
  module.def("verilog", &Verilog, py::arg("coefs"), kVerilogDoc);
}

}  // namespace ventaric::python
