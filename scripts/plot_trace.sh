#!/usr/bin/env bash
# Plots a tick trace (sim --trace FILE) into a PNG: the steps of every tick stacked, in milliseconds.
# Usage: scripts/plot_trace.sh TRACE.csv PICTURE.png
set -euo pipefail
if [ $# -ne 2 ]; then
  echo "usage: scripts/plot_trace.sh TRACE.csv PICTURE.png" >&2
  exit 2
fi
TRACE=$1
PICTURE=$2
[ -r "$TRACE" ] || { echo "cannot read the trace $TRACE" >&2; exit 1; }
command -v gnuplot >/dev/null || { echo "gnuplot is missing: run scripts/deps.sh" >&2; exit 1; }
TITLE=$(basename "$TRACE" .csv)
# Columns: tick, the tick steps in tick order, the wait for the picture (finish), total.
STEPS=$(($(head -1 "$TRACE" | tr ',' '\n' | wc -l) - 1))

gnuplot <<PLOT
set terminal pngcairo size 1280,640 font ",10"
set output "$PICTURE"
set datafile separator ","
set key outside right top autotitle columnheader
set title "tick time by step: $TITLE"
set xlabel "tick"
set ylabel "milliseconds"
set yrange [0:*]
set grid ytics
set style fill solid 0.85 noborder
# The areas stack from the first step up: each curve is the sum of its own column and those before it.
plot for [c=$STEPS:2:-1] "$TRACE" using 1:(sum [i=2:c] column(i) / 1000.0) with filledcurves x1 title columnhead(c)
PLOT
