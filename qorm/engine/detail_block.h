// The detail block: what a function body held, written as text to
// detail_file when the body closes (write_detail_block in the symbol store)
// and read back by the report (detail_reader.h), which visits the blocks in
// name order long after the bodies were read.
//
// A block is up to four parts, in this order, each a run of items:
//
//   callees     " name module" per function called, in order of first call,
//               then a line end (a function that calls nothing has only
//               the line end)
//   parameters  " name type" per parameter, then a line end; a tab alone
//               when there are none
//   locals      one variable line per local; a tab alone when there are
//               none
//   globals     a vertical tab, then one variable line per global the body
//               uses; left out when it uses none
//
// and a line end closes the block. A variable line is " name type" and then
// " line" per reference, oldest first, ended by a line end; a negative line
// is a line where the variable was assigned (see reference_list.h). Every
// item begins with a blank and every number is written as " %d" writes it,
// so a reader needs nothing but these characters to find its way.
#pragma once

// Begins every item: before each name and each number.
inline constexpr char detail_item_blank = ' ';

// Ends the callee line, the parameter line, each variable line and the
// block itself.
inline constexpr char detail_line_end = '\n';

// Stands for the parameters or the locals when there are none.
inline constexpr char detail_empty_part = '\t';

// Comes before the globals' variable lines.
inline constexpr char detail_globals_mark = '\v';
