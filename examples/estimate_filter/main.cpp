// Estimates the taps 3, 5, 13, 5, 3 on a signed 8-bit input in every form, from integers, and
// prints each form's cells, area and power, and its structure.
#include <ventaric/ventaric.h>

#include <iostream>
#include <vector>

int main() {
  using namespace ventaric;
  // The window's defaults give the cost figures; the filter itself is set as integers.
  Expected<InputValues> read = ReadValues(DefaultTexts());
  if (!read) {
    std::cerr << read.error().message << '\n';
    return 1;
  }
  InputValues values = *read;
  values.filter.coefs = {3, 5, 13, 5, 3};
  values.filter.in_min = -128;
  values.filter.in_max = 127;
  values.filter.decim = 1;

  std::vector<FilterForm> forms;
  for (const FormEntry& entry : FormTable()) {
    if (entry.in_all) forms.push_back(entry.form);
  }
  const Expected<std::vector<EstimateResult>> estimated = EstimateValues(values, forms);
  if (!estimated) {
    std::cerr << estimated.error().place << ": " << estimated.error().message << '\n';
    return 1;
  }
  for (const EstimateResult& result : *estimated) {
    const CellCounts& cells = result.tallies.area_cnt;
    std::cout << FormName(result.trace.form()) << ": INV " << cells[kInv] << ", HA " << cells[kHa]
              << ", FA " << cells[kFa] << ", FF " << cells[kFf] << ", area " << result.area
              << " sqmm, power " << result.power << " uW\n";
    std::cout << StructureText(MakeStructureReport(result.trace)) << '\n';
  }
  return 0;
}
