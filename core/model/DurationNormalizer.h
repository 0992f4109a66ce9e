#pragma once

// The frame editor's duration reads S,FF: S whole seconds, FF the first two
// decimals counting film frames from 00 to framesPerSecond − 1. Every change
// of the value (typing, the spin buttons by 0.01, the stopwatch) goes through
// normalizeDuration, which keeps FF a valid frame count:
//   - FF = 99 (one step down from S,00) becomes framesPerSecond − 1, the last
//     frame of the previous second: 2,00 − 0,01 → 1,99 → 1,23 at 24;
//   - FF ≥ framesPerSecond carries into the seconds: 1,24 → 2,00 and
//     1,5 (FF = 50) → 3,02 at 24;
//   - anything past the second decimal is dropped: 1,234 → 1,23.
// The result normalises to itself, so setting it on the edit (which runs the
// rule again) changes nothing more.
//
// Left alone: values ≤ 0 (a typed 0 or −0,01), whole numbers, a frame rate
// below 1, values too small to be written without an exponent, and values
// of 10^12 seconds and more, too large to carry two exact decimals.
double normalizeDuration(double value, int framesPerSecond);
