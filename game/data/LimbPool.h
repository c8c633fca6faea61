#pragma once

// GMP's memory functions on the engine's block pool: every BigInt made and
// dropped in a frame (a hit's damage, a coin's value, a sum) takes its digits
// from blocks freed earlier instead of from malloc, so steady play reaches
// the heap only while the pool grows. Installed before any static BigInt is
// made (BigInt.cpp), since GMP must free each block through the functions that
// gave it out.
class LimbPool {
public:
    static void install();
    // Whether GMP's memory functions are the pool's.
    static bool installed();
};
