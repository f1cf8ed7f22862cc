// The call tree: each function on one line with its module, indented by its
// depth, vertical bars joining the callees of one caller. A function on the
// path to the root is drawn again but not expanded, so every path is a
// simple path and the tree is finite. The path and the bar flags grow with
// the depth of the drawing, so that a function already on the path is
// recognised at any depth and no cycle is drawn without end. The drawing
// keeps its own stack rather than recursing, so that a long chain of calls
// cannot exhaust the program's stack either.
//
// The full tree draws a function's subtree again under every caller, so its
// size follows the number of paths through the call graph, which grows
// exponentially with its depth on real code. --tree=brief draws each
// function's callees at its first appearance only and marks every later
// appearance, which keeps the tree to one line per root and per call edge;
// --depth stops the drawing at a level and marks the nodes cut there.
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "qorm/engine/long_options.h"
#include "qorm/engine/run_flags.h"
#include "qorm/engine/symbol_store.h"
#include "qorm/report/detail_reader.h"
#include "qorm/report/framing.h"
#include "qorm/report/report_sections.h"
#include "qorm/report/store_names.h"
#include "qorm/report/tree_roots.h"

namespace {

const char* const module_field_blank = "            :";

// The marks after a node whose callees are not drawn where it stands.
const char* const seen_mark = "[see above]";  // --tree=brief: drawn under an earlier appearance
const char* const cut_mark = "[...]";         // --depth: its callees lie below the last level

// A full tree longer than this is past reading; the user is told, once, how
// to get a smaller one.
constexpr long long large_tree_lines = 1000000;

// The levels of bars made room for at the start; a deeper tree doubles it.
constexpr std::size_t initial_bar_levels = 100;

// One drawn node whose callees are still being drawn.
struct TreeFrame {
    std::string name;
    std::vector<std::string> callees;  // empty when the node is not expanded
    std::size_t next = 0;              // the callee to draw next
};

class TreeDrawer {
  public:
    explicit TreeDrawer(std::FILE* out, std::FILE* errors) : out_(out), errors_(errors) {}

    void draw_root(const std::string& name);

  private:
    std::optional<TreeFrame> draw_node(const std::string& name, char mark, bool expand);
    void start_callee(TreeFrame& caller);
    void finish_callee(bool last);
    void write_bars();
    void connector_line(std::size_t depth);
    void count_line();
    bool on_path(const std::string& name) const {
        auto found = path_counts_.find(name);
        return found != path_counts_.end() && found->second > 0;
    }

    std::FILE* out_;
    std::FILE* errors_;
    std::size_t tree_depth_ = 0;
    std::vector<bool> bar_flags_ = std::vector<bool>(initial_bar_levels, false);
    std::vector<std::string> ancestor_list_;
    std::unordered_map<std::string, int> path_counts_;
    // Not reset between roots: groups that close at the same point share one
    // connector line, also across roots.
    bool connector_printed_ = false;
    std::vector<TreeFrame> stack_;
    // --tree=brief: the functions whose callees have been drawn.
    std::unordered_set<std::string> expanded_;
    long long lines_ = 0;
};

void TreeDrawer::count_line() {
    if (++lines_ != large_tree_lines + 1 || long_options.tree_style != TreeStyle::full) return;
    std::fprintf(errors_,
                 "qorm: the call tree has passed %lld lines; --tree=brief draws each function's "
                 "callees once, --depth=N stops it at level N\n",
                 large_tree_lines);
}

void TreeDrawer::write_bars() {
    for (std::size_t level = 1; level < tree_depth_; ++level)
        std::fputs(bar_flags_[level] ? "| " : "  ", out_);
}

void TreeDrawer::connector_line(std::size_t depth) {
    std::size_t saved = tree_depth_;
    tree_depth_ = depth;
    std::fputs(module_field_blank, out_);
    write_bars();
    std::fputc('\n', out_);
    count_line();
    tree_depth_ = saved;
}

// Draws the node's line; returns the frame of its callees, or nothing when
// the function is unknown or only prototyped (then nothing is drawn).
std::optional<TreeFrame> TreeDrawer::draw_node(const std::string& name, char mark, bool expand) {
    const FunctionRecord* record = find_function(name, false, 0);
    if (record == nullptr || record->origin_line == origin_prototype_only) return std::nullopt;
    TreeFrame frame;
    frame.name = name;
    if (mark == ' ' && expand && record->detail_position != -1)
        frame.callees = read_callee_line(record->detail_position);
    // A node with callees to draw may be drawn without them: in a brief tree
    // when they were drawn before, and at the last level --depth allows.
    const char* hidden = nullptr;
    if (!frame.callees.empty()) {
        // The cut comes first: a function cut at the last level has not been
        // drawn with its callees, so a later appearance still draws them.
        if (long_options.depth >= 0 && tree_depth_ >= static_cast<std::size_t>(long_options.depth))
            hidden = cut_mark;
        else if (long_options.tree_style == TreeStyle::brief && !expanded_.insert(name).second)
            hidden = seen_mark;
        if (hidden != nullptr) frame.callees.clear();
    }
    std::string module(
        module_name(record->origin_line != origin_never_defined ? record->module_index : 0));
    std::fprintf(out_, "%-12s:", module.c_str());
    write_bars();
    if (tree_depth_ == 0)
        std::fprintf(out_, hidden ? "%s %s\n" : "%s\n", name.c_str(), hidden);
    else
        std::fprintf(out_, hidden ? "|_%s%c%s\n" : "|_%s%c\n", name.c_str(), mark, hidden);
    count_line();
    return frame;
}

void TreeDrawer::start_callee(TreeFrame& caller) {
    const std::string callee = caller.callees[caller.next++];
    bool last = caller.next == caller.callees.size();
    char mark = callee == caller.name ? '*' : ' ';
    ancestor_list_.push_back(caller.name);
    ++path_counts_[caller.name];
    connector_printed_ = false;
    bool expand = !on_path(callee);
    ++tree_depth_;
    if (tree_depth_ >= bar_flags_.size()) bar_flags_.resize(tree_depth_ * 2, false);
    if (!last) bar_flags_[tree_depth_] = true;
    // caller may move when the stack grows; nothing of it is used below.
    if (std::optional<TreeFrame> frame = draw_node(callee, mark, expand))
        stack_.push_back(std::move(*frame));
    else
        finish_callee(last);
}

void TreeDrawer::finish_callee(bool last) {
    if (last && !connector_printed_) {
        connector_line(tree_depth_);
        connector_printed_ = true;
    }
    bar_flags_[tree_depth_] = false;
    --tree_depth_;
    if (!ancestor_list_.empty()) {
        --path_counts_[ancestor_list_.back()];
        ancestor_list_.pop_back();
    }
}

void TreeDrawer::draw_root(const std::string& name) {
    std::optional<TreeFrame> root = draw_node(name, ' ', true);
    if (!root) return;
    stack_.push_back(std::move(*root));
    while (!stack_.empty()) {
        TreeFrame& top = stack_.back();
        if (top.next < top.callees.size()) {
            start_callee(top);
            continue;
        }
        // The node's callees are done (or it had none): close its group unless
        // a connector line already did since the last callee was started.
        if (!connector_printed_) {
            connector_line(tree_depth_ + 1);
            connector_printed_ = true;
        }
        stack_.pop_back();
        if (!stack_.empty()) finish_callee(stack_.back().next == stack_.back().callees.size());
    }
}

void draw_all_functions(TreeDrawer& drawer) {
    for (const auto& [name, record] : function_tree) drawer.draw_root(name);
}

}  // namespace

void call_tree_section(std::FILE* out) {
    page_header(out);
    heavy_rule(out);
    std::fputs(" Module     :  Function tree\n", out);
    heavy_rule(out);
    TreeDrawer drawer(out, stderr);
    const TreeRoots roots = tree_roots(stderr);
    if (function_tree.empty()) {
        std::fputs(
            "\n      * * * * *  No functions found in any of the modules qorm'ed. * * * * *\n\n",
            out);
    } else {
        for (const std::string& root : roots.first) drawer.draw_root(root);
        if (roots.rule == TreeRootRule::all) {
            std::fputs(roots.message, out);
            draw_all_functions(drawer);
        }
    }
    light_rule(out);
    form_feed_line(out);
}
