// Random texts for the tests that compare a threaded path with the plain
// one: up to `most` words drawn from `words`, each followed by a blank or
// not, so that tokens meet and part in every way.
#pragma once

#include <cstddef>
#include <iterator>
#include <random>
#include <string>

template <std::size_t N>
std::string word_soup(std::mt19937& rng, const char* const (&words)[N], int most) {
    std::uniform_int_distribution<std::size_t> pick(0, N - 1);
    std::uniform_int_distribution<int> count(0, most);
    std::string text;
    for (int i = count(rng); i > 0; --i) {
        text += words[pick(rng)];
        if (rng() % 2) text += ' ';
    }
    return text;
}
