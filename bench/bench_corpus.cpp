// Generated benchmark inputs (see bench_corpus.h).
#include "bench/bench_corpus.h"

#include <algorithm>
#include <cstdio>
#include <random>

// Builds the benchmark inputs from fixed seeds. The C text grows function by function, and the
// codec mix cuts its text pieces from such a text. Splitting a text into words and numbering names
// need no text of their own, and each call that draws random numbers seeds its own generator, so
// no call changes what another returns.
std::string generated_c_text(std::size_t size) {
    std::mt19937 rng(1992);
    std::string out =
        "/* generated module */\n#include <stdio.h>\n#define LIMIT 64\n"
        "struct node { int count; char *name; struct node *next; };\n"
        "static int total = 0;\nchar buffer[LIMIT];\n\n";
    char line[256];
    // The size is tested between functions only, so the text ends on a whole function and may run
    // past size.
    for (int f = 0; out.size() < size; ++f) {
        std::snprintf(line, sizeof line, "static int step_%d(struct node *s, int n)\n{\n", f);
        out += line;
        out += "    int i, sum = 0;  // running total\n    char *p = s->name;\n";
        int loops = 3 + static_cast<int>(rng() % 8);
        for (int k = 0; k < loops; ++k) {
            // Calls go to functions defined earlier; the first has none and calls itself, which
            // also avoids a remainder by zero.
            int callee = f > 0 ? static_cast<int>(rng() % f) : 0;
            std::snprintf(line, sizeof line,
                          "    for (i = 0; i < n; i++) {\n"
                          "        sum += step_%d(s->next, i * %d) + s->count;\n"
                          "        printf(\"%%d: %%s\\n\", i, p);\n"
                          "        total = sum + 0x1F;\n    }\n",
                          callee, k);
            out += line;
        }
        out += "    /* done */\n    return sum + buffer[3];\n}\n\n";
    }
    return out;
}

std::vector<std::string> identifiers_of(const std::string& text) {
    std::vector<std::string> names;
    auto starts = [](char c) {
        return c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    };
    auto goes_on = [&](char c) { return starts(c) || (c >= '0' && c <= '9'); };
    for (std::size_t i = 0; i < text.size();) {
        // Keeps the tail of a number from counting as a name: in 0x1F both x and F follow a digit
        // and are skipped.
        bool after_digit = i > 0 && text[i - 1] >= '0' && text[i - 1] <= '9';
        if (starts(text[i]) && !after_digit) {
            std::size_t j = i;
            while (j < text.size() && goes_on(text[j])) ++j;
            names.push_back(text.substr(i, j - i));
            i = j;
        } else {
            ++i;
        }
    }
    return names;
}

std::string generated_codec_mix(std::size_t size) {
    const std::string text = generated_c_text(std::min<std::size_t>(size, 1 << 20));
    std::mt19937 rng(14);
    std::string out;
    out.reserve(size);
    constexpr std::size_t piece = 4096;
    for (std::size_t n = 0; out.size() < size; ++n) {
        switch (n % 3) {
            case 0:
                // The start wraps so that a full piece fits after it; in a long text n = 0, 3, 6
                // start at 0, 12288 and 24576.
                out.append(text, (n * piece) % (text.size() - piece), piece);
                break;
            case 1:
                for (std::size_t i = 0; i < piece; ++i) out.push_back(static_cast<char>(rng()));
                break;
            default:
                // Each value fills 64 bytes, so a piece holds 64 runs, of 0 to 63.
                for (std::size_t i = 0; i < piece; ++i)
                    out.push_back(static_cast<char>((i / 64) & 0xFF));
        }
    }
    // Pieces are appended whole: 10000 bytes asked for grow to 12288 before this cut.
    out.resize(size);
    return out;
}

std::vector<std::string> generated_names(std::size_t count, bool sorted) {
    std::vector<std::string> names;
    names.reserve(count);
    char name[32];
    for (std::size_t i = 0; i < count; ++i) {
        // Zero padding makes text order equal number order, up to ten million names.
        std::snprintf(name, sizeof name, "name_%07zu", i);
        names.emplace_back(name);
    }
    if (!sorted) std::shuffle(names.begin(), names.end(), std::mt19937(7));
    return names;
}
