// The fault-injection seam: parsing INSTALL_FAULT and counting operations.
#include "host/dos_faults.h"

#include <cstdlib>

#include "host/dos_machine.h"

namespace {

// Ties the spelling of an operation in the fault text to its enum value, for parsing as well as
// for the summary line.
struct OpName {
    const char* name;
    DosFaultOp op;
};

// The order here is also the order of the counts in dos_fault_summary, which relies on "read"
// coming first.
constexpr OpName op_names[] = {
    {"read", DosFaultOp::read}, {"write", DosFaultOp::write}, {"create", DosFaultOp::create},
    {"open", DosFaultOp::open}, {"dir", DosFaultOp::dir},     {"any", DosFaultOp::any},
};

// A whole decimal number in [low, high]; nullopt for anything else, so that
// "3x" or "" never count as a number.
std::optional<int> parse_number(const std::string& text, int low, int high) {
    // Nine digits at most keep the value below 1,000,000,000, so the sum in the loop cannot
    // overflow an int.
    if (text.empty() || text.size() > 9) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value < low || value > high) return std::nullopt;
    return value;
}

// Cuts the item at its first two colons: "write:3+:101" gives "write", "3+" and "101". A third
// colon stays in the code part, where parse_number rejects it.
std::optional<DosFault> parse_one(const std::string& item, std::string& problem) {
    std::size_t first = item.find(':');
    std::size_t second = first == std::string::npos ? first : item.find(':', first + 1);
    if (second == std::string::npos) {
        problem = "\"" + item + "\" is not op:n:code";
        return std::nullopt;
    }
    DosFault fault;
    std::string op = item.substr(0, first);
    bool known = false;
    for (const OpName& entry : op_names) {
        if (op == entry.name) {
            fault.op = entry.op;
            known = true;
        }
    }
    if (!known) {
        problem = "unknown operation \"" + op + "\" (read, write, create, open, dir, any)";
        return std::nullopt;
    }
    std::string nth = item.substr(first + 1, second - first - 1);
    // Only one '+' is taken off, so "3++" leaves "3+", which is no number and fails below.
    if (!nth.empty() && nth.back() == '+') {
        fault.sticky = true;
        nth.pop_back();
    }
    std::optional<int> n = parse_number(nth, 1, 100000000);
    std::optional<int> code = parse_number(item.substr(second + 1), 1, 255);
    if (!n || !code) {
        problem = "\"" + item + "\" needs a count of 1 or more and a code of 1 to 255";
        return std::nullopt;
    }
    fault.nth = *n;
    fault.code = *code;
    return fault;
}

}  // namespace

std::optional<std::vector<DosFault>> parse_dos_faults(const std::string& text,
                                                      std::string& problem) {
    std::vector<DosFault> faults;
    std::size_t start = 0;
    // The "<=" lets an empty text or a trailing comma yield one last empty item, which parse_one
    // rejects. After the final item, start is size + 1 and the loop ends.
    while (start <= text.size()) {
        std::size_t comma = text.find(',', start);
        if (comma == std::string::npos) comma = text.size();
        std::optional<DosFault> fault = parse_one(text.substr(start, comma - start), problem);
        if (!fault) return std::nullopt;
        faults.push_back(*fault);
        start = comma + 1;
    }
    return faults;
}

void dos_set_faults(const std::vector<DosFault>& faults) {
    DosFaultPlan& plan = dos_machine().faults;
    // A fresh plan also zeroes the counts and the taken total, so the n-th operation is counted
    // from here.
    plan = DosFaultPlan{};
    plan.faults = faults;
}

int dos_take_fault(DosFaultOp op) {
    DosFaultPlan& plan = dos_machine().faults;
    if (plan.faults.empty() || op == DosFaultOp::any) return 0;
    // Both counters advance before any fault is matched, so an operation that is made to fail
    // counts as well.
    int own = ++plan.counts[static_cast<int>(op)];
    int any = ++plan.counts[static_cast<int>(DosFaultOp::any)];
    for (const DosFault& fault : plan.faults) {
        if (fault.op != op && fault.op != DosFaultOp::any) continue;
        int count = fault.op == DosFaultOp::any ? any : own;
        // With "write:3+:101" writes 1 and 2 pass and every later one fails; without the '+' only
        // write 3 does. If several faults match, the first in the plan decides.
        if (count == fault.nth || (fault.sticky && count > fault.nth)) {
            ++plan.taken;
            return fault.code;
        }
    }
    return 0;
}

std::string dos_fault_summary() {
    const DosFaultPlan& plan = dos_machine().faults;
    if (plan.faults.empty()) return {};
    std::string text = "INSTALL_FAULT: " + std::to_string(plan.taken) +
                       (plan.taken == 1 ? " fault" : " faults") + " taken; operations:";
    for (const OpName& entry : op_names) {
        // Left out because its count is the sum of the others.
        if (entry.op == DosFaultOp::any) continue;
        text += entry.op == DosFaultOp::read ? " " : ", ";
        text +=
            std::string(entry.name) + " " + std::to_string(plan.counts[static_cast<int>(entry.op)]);
    }
    return text;
}
