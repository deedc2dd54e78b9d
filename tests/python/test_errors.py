"""Refusals: the command line's message as a ValueError, wrong types as a TypeError."""

import numpy
import pytest

import ventaric

COEFS = [3, 0, -25, 0, 150, 256, 150, 0, -25, 0, 3]

# Keywords of estimate() and the command line's options that are refused alike.
REFUSALS = [
    ({"decim": 0}, ["--decim=0"]),
    ({"min": "1x"}, ["--min=1x"]),
    ({"gain": "abc"}, ["--gain=abc"]),
    ({"fs": -1, "stopbands": [(1, 2)]}, ["--fs=-1", "--stopband=1:2"]),
    ({"inv_area": float("nan")}, ["--inv-area=nan"]),
    ({"form": "diagonal"}, ["--form=diagonal"]),
    ({"block": "cse"}, ["--block=cse"]),
    ({"form": "transposed", "block": "fastest"}, ["--form=transposed", "--block=fastest"]),
    ({"form": "transposed", "block": "cse", "block_depth": 2},
     ["--form=transposed", "--block=cse", "--block-depth=2"]),
    ({"form": "transposed", "block": "exact", "block_time": 0},
     ["--form=transposed", "--block=exact", "--block-time=0"]),
    ({"liberty": "/no/such/library.lib"}, ["--liberty=/no/such/library.lib"]),
    ({"liberty": "osu035", "cells": "INVX1,HAX1"}, ["--liberty=osu035", "--liberty-cells=INVX1,HAX1"]),
    ({"liberty": "osu035", "activity": -1}, ["--liberty=osu035", "--activity=-1"]),
    ({"stopbands": [(4, 9)]}, ["--stopband=4:9"]),
    ({"passbands": ["2:1"]}, ["--passband=2:1"]),
    ({"output_bits": 0}, ["--output-bits=0"]),
    ({"rounding": "up", "output_bits": 8}, ["--rounding=up", "--output-bits=8"]),
    ({"interp": 0}, ["--interp=0"]),
    ({"form": "transposed", "prune": 1}, ["--form=transposed", "--prune=1"]),
    ({"interp": 2, "decim": 3}, ["--interp=2", "--decim=3"]),
]


@pytest.mark.parametrize("keywords,options", REFUSALS)
def test_refusals_carry_the_command_lines_message(cli, keywords, options):
    expected = cli.error("--coefs=" + ",".join(map(str, COEFS)), *options)
    with pytest.raises(ValueError) as raised:
        ventaric.estimate(COEFS, **keywords)
    assert str(raised.value) == expected


def test_decim_zero_names_the_option():
    with pytest.raises(ValueError, match=r'^--decim: "0" is not a positive integer$'):
        ventaric.estimate(COEFS, decim=0)


@pytest.mark.parametrize("coefs,kind,message", [
    ([1.5, 2], ValueError, "item 1, 1.5, is not an integer: quantize"),
    (numpy.array([0.25, 1.0]), ValueError, "is not an integer: quantize"),
    ([1, 2**70], ValueError, "item 2, 1180591620717411303424, does not fit in 64 bits"),
    ("1,2,3", TypeError, "coefs: expected a list or array of numbers, not str"),
    (5, TypeError, "not int"),
    ([1, "2"], TypeError, "item 2 is not a number but str"),
    ([1, True], TypeError, "item 2 is not a number but bool"),
    ([[1, 2]], TypeError, "item 1 is not a number but list"),
])
def test_coefficients_that_are_no_integers_are_refused(coefs, kind, message):
    with pytest.raises(kind, match=message.replace("(", r"\(")):
        ventaric.estimate(coefs)


def test_an_empty_list_is_refused_as_an_empty_coefficient_text(cli):
    with pytest.raises(ValueError) as raised:
        ventaric.estimate([])
    assert str(raised.value) == cli.error("--coefs", "")


@pytest.mark.parametrize("call,kind,message", [
    (lambda: ventaric.estimate(COEFS, min=[1]), TypeError, "min: expected an int, float or str, not list"),
    (lambda: ventaric.estimate(COEFS, decim=True), TypeError, "decim: expected an int, float or str, not bool"),
    (lambda: ventaric.estimate(COEFS, form=1), TypeError, "form: expected a str, not int"),
    (lambda: ventaric.estimate(COEFS, structure="yes"), TypeError, "structure: expected a bool"),
    (lambda: ventaric.estimate(COEFS, liberty=3), TypeError, "liberty: expected a str or path"),
    (lambda: ventaric.estimate(COEFS, stopbands="1:2"), TypeError, "stopbands: expected a list"),
    (lambda: ventaric.estimate(COEFS, stopbands=[(1, 2, 3)]), TypeError, "a band is a pair"),
    (lambda: ventaric.estimate(COEFS, colour="red"), TypeError, "unexpected keyword argument 'colour'"),
    (lambda: ventaric.estimate(COEFS, cells="INVX1"), ValueError, "--liberty-cells requires --liberty"),
    (lambda: ventaric.quantize([0.5], bits=8, scale=2), ValueError, "exactly one of bits and scale"),
    (lambda: ventaric.quantize([0.5]), ValueError, "exactly one of bits and scale"),
    (lambda: ventaric.quantize([0.5], bits=2.5), TypeError, "bits: expected an int"),
    (lambda: ventaric.quantize(["a"], bits=8), TypeError, "item 1 is not a number but str"),
    (lambda: ventaric.response([]), ValueError, "no coefficients"),
    (lambda: ventaric.response([1, 2], n=1), ValueError, "n: 1 is not a number of points"),
    (lambda: ventaric.response([1, 2], n=2.0), TypeError, "n: expected an int"),
    (lambda: ventaric.sweep([0.5], bits="8:9"), TypeError, "bits: expected a pair"),
    (lambda: ventaric.verilog(COEFS, module=5), TypeError, "module: expected a str"),
    (lambda: ventaric.verilog(COEFS, reset=1), TypeError, "reset: expected a bool"),
    (lambda: ventaric.read_coefs(None), TypeError, "path: expected a str or path"),
])
def test_wrong_arguments_raise_with_what_was_wrong(call, kind, message):
    with pytest.raises(kind, match=message):
        call()


@pytest.mark.parametrize("call,options", [
    (lambda: ventaric.quantize([0.5], bits=1), ["--coefs=0.5", "--quantize=1"]),
    (lambda: ventaric.quantize([0.5], scale=-2), ["--coefs=0.5", "--scale=-2"]),
    (lambda: ventaric.sweep([0.5, 0.25], bits=(8, 60)), ["--coefs=0.5,0.25", "--sweep-bits=8:60"]),
    (lambda: ventaric.verilog(COEFS, form="both"), ["--coefs=1", "--form=both", "--verilog=x.v"]),
    (lambda: ventaric.verilog(COEFS, module="1st"), ["--coefs=1", "--verilog=x.v", "--module=1st"]),
    (lambda: ventaric.verilog(COEFS, path="/"), ["--coefs=1", "--verilog=/"]),
    (lambda: ventaric.band_figures([1, 2], stopbands=[(1, 6)]), ["--coefs=1,2", "--stopband=1:6"]),
    (lambda: ventaric.band_figures([1, 2], fs=0, stopbands=[(1, 2)]), ["--coefs=1,2", "--fs=0", "--stopband=1:2"]),
])
def test_other_functions_refuse_as_the_command_line(cli, call, options):
    expected = cli.error(*options)
    with pytest.raises(ValueError) as raised:
        call()
    assert str(raised.value) == expected


def test_files_that_cannot_be_read(tmp_path, cli):
    with pytest.raises(FileNotFoundError):
        ventaric.read_coefs(tmp_path / "missing.txt")
    with pytest.raises(IsADirectoryError):
        ventaric.read_coefs(tmp_path)
    words = tmp_path / "words.txt"
    words.write_text("hello world\n")
    with pytest.raises(ValueError) as raised:
        ventaric.read_coefs(words)
    assert str(raised.value) == cli.error(f"--coefs-file={words}")
