#pragma once
// A small line-oriented CSV reader for the text resources that ship with the
// game (the level list). One pass over the characters, one cell buffer and one
// row list reused for every row. The rules, character by character:
//
//   - a carriage return is dropped everywhere, even inside quotes, so LF and
//     CR LF files read alike (and a text ending in a lone CR loses its last row);
//   - outside quotes a comma ends the cell and a line feed ends cell and row;
//     inside quotes both are kept in the cell;
//   - a double quote outside quotes opens quotes and is dropped, wherever it
//     stands in the cell; inside quotes a doubled quote gives one quote, a
//     single one closes the quotes and is dropped;
//   - the last character of the text ends the row when it is a comma (without
//     adding an empty last cell), any ordinary character, or a closing quote;
//     a last row ending in CR, an opening quote, or a comma or line feed inside
//     quotes is not delivered;
//   - a text ending in a line feed gives no extra empty row; an empty line
//     elsewhere is a row with one empty cell; no trimming, no other delimiter.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrane {

class CSVReader {
 public:
  /// Called once per row with its 0-based index and its cells. The same list
  /// is handed over for every row and emptied after the call: copy what you
  /// keep. Return false to stop reading at this row.
  using ReadLineDelegate = std::function<bool(int row, const std::vector<std::string>& cells)>;

  /// Splits `file_contents` into rows and cells and calls `line_reader` for
  /// each row in order. True when every row was read, false when the callback
  /// stopped the reading.
  static bool LoadFromString(std::string_view file_contents, const ReadLineDelegate& line_reader);
};

}  // namespace Kestrane
