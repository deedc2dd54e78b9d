"""estimate() against the command line's --json lines."""

import numpy
import pytest

import ventaric
from conftest import coefs_option

CASES = [
    ({}, []),
    ({"min": -128, "max": 127, "gain": 0, "decim": 1}, ["--min=-128", "--max=127", "--gain=0", "--decim=1"]),
    ({"add": 5, "gain": 1.25, "fs": 20, "fa_area": 55.5}, ["--add=5", "--gain=1.25", "--fs=20", "--fa-area=55.5"]),
    ({"form": "transposed", "block": "cse"}, ["--form=transposed", "--block=cse"]),
    ({"form": "transposed", "block": "adders", "block_depth": 3}, ["--form=transposed", "--block=adders", "--block-depth=3"]),
    ({"form": "direct", "pipeline": 2, "decim": 1}, ["--form=direct", "--pipeline=2", "--decim=1"]),
    ({"form": "transposed", "pipeline": "1", "decim": 4}, ["--form=transposed", "--pipeline=1", "--decim=4"]),
    ({"min": -2048, "max": 2047, "output_bits": 12, "rounding": "convergent"},
     ["--min=-2048", "--max=2047", "--output-bits=12", "--rounding=convergent"]),
    ({"form": "transposed", "interp": 3}, ["--form=transposed", "--interp=3"]),
    ({"form": "transposed", "min": -2048, "max": 2047, "output_bits": 10, "prune": 1.5},
     ["--form=transposed", "--min=-2048", "--max=2047", "--output-bits=10", "--prune=1.5"]),
    ({"interp": 2, "output_bits": 6, "rounding": "round"},
     ["--interp=2", "--output-bits=6", "--rounding=round"]),
]


@pytest.mark.parametrize("keywords,options", CASES)
def test_estimate_gives_the_command_lines_json(cli, filters, keywords, options):
    for name, coefs in filters.items():
        result = ventaric.estimate(coefs, **keywords)
        expected = cli.json_lines(coefs_option(coefs), *options)
        assert [result.to_dict()] == expected, name
        assert result.cells == tuple(expected[0]["cells"])
        assert result.weighted == tuple(expected[0]["weighted"])
        assert (result.area, result.area_text) == (expected[0]["area_sqmm"], expected[0]["area"])
        assert (result.power, result.power_text) == (expected[0]["power_uw"], expected[0]["power"])
        assert result.taps == len(coefs)
        assert (result.input_width, result.output_width) == (
            expected[0]["input_width"], expected[0]["output_width"])


def test_both_forms_give_two_results_in_order(cli, filters):
    coefs = filters["CHEN99_15"]
    results = ventaric.estimate(coefs, form="both", min=-512, max=511)
    assert [r.form for r in results] == ["direct", "transposed"]
    assert results[1].block == "depth" and results[0].block is None
    expected = cli.json_lines(coefs_option(coefs), "--form=both", "--min=-512", "--max=511")
    assert [r.to_dict() for r in results] == expected


def test_structure_liberty_and_bands_match_the_command_line(cli, filters):
    coefs = filters["JAIN91_11"]
    result = ventaric.estimate(coefs, form="transposed", structure=True, liberty="osu035",
                               cells=["INVX1", None, "", "DFFPOSX1"], stopbands=[(4, 5)],
                               passbands=["0:1"])
    expected = cli.json_lines(coefs_option(coefs), "--form=transposed", "--structure",
                              "--liberty=osu035", "--liberty-cells=INVX1,,,DFFPOSX1",
                              "--stopband=4:5", "--passband=0:1")
    assert [result.to_dict()] == expected
    assert result.structure == expected[0]["structure"]
    assert result.timing == expected[0]["liberty"]["critical_path"]
    assert result.timing["period_ns"] > 0
    assert result.stopbands == expected[0]["stopbands"]


def test_a_cell_figure_given_beside_a_library_wins(cli, filters):
    coefs = filters["CHANG06_3"]
    result = ventaric.estimate(coefs, liberty="osu018", fa_area=100, activity=0.25)
    expected = cli.json_lines(coefs_option(coefs), "--liberty=osu018", "--fa-area=100",
                              "--activity=0.25")
    assert [result.to_dict()] == expected


def test_numpy_integer_arrays_and_texts_read_as_lists(filters):
    coefs = filters["CHEN99_15"]
    from_list = ventaric.estimate(coefs, gain="0,5", min="-$80", max=127)
    from_array = ventaric.estimate(numpy.array(coefs, dtype=numpy.int32), gain=0.5, min=-128,
                                   max=127)
    assert from_array.to_dict() == from_list.to_dict()


def test_repr_names_form_cells_area_and_power():
    result = ventaric.estimate([3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3], min=-128, max=127,
                               gain=0, decim=1)
    text = repr(result)
    assert text.startswith("EstimateResult(form='direct', cells=(INV, HA, FA, FF)=")
    assert str(result.cells) in text
    assert f"area={result.area_text} sqmm" in text and f"power={result.power_text} uW" in text
