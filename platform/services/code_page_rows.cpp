// The encoding numbers that documents and preferences store, and the code page
// each one stands for. Rows not listed are empty.

#include "platform/services/code_page_table.h"

namespace vgp {

namespace {

// Lays out the table that gives a stored encoding number its code page. The position of an entry
// is the encoding number, so 3 means 1252 and 71 means 437; inserting, removing or moving an entry
// would change what stored numbers mean. Some code pages occur twice, such as 10006 at 4 and 19,
// and the search by code page in CodePageRowOf answers the first.
constexpr CodePageRow Offered(uint32_t cp) { return {cp, 1}; }
// The mark of 0 does not stop conversion: CodePageOfEncoding looks at the code page alone, so
// encoding 9 still gives 65001.
constexpr CodePageRow Hidden(uint32_t cp) { return {cp, 0}; }
// Code page 0 means that the number has no code page. CodePageOfEncoding then turns to the
// document default, and CodePageRowOf refuses to search for 0, which would otherwise match the
// first empty row.
constexpr CodePageRow kEmpty{0, 0};

}  // namespace

// clang-format off
const CodePageRow kCodePageTable[kCodePageRowCount] = {
  /*   0 */ kEmpty, kEmpty, Offered(10000), Offered(1252), Offered(10006),
  /*   5 */ Offered(1251), kEmpty, kEmpty, kEmpty, Hidden(65001),
  /*  10 */ Offered(874), Offered(949), Offered(852), Offered(1253), Offered(10001),
  /*  15 */ Offered(10002), Offered(10003), Offered(10004), Offered(10005), Offered(10006),
  /*  20 */ Offered(10009), Offered(10010), Offered(10011), Offered(10012), Offered(10013),
  /*  25 */ Offered(10014), Offered(10015), Offered(10016), Offered(10017), Offered(10018),
  /*  30 */ Offered(10019), Offered(10020), Offered(10021), Offered(10022), Offered(10023),
  /*  35 */ Offered(10024), Offered(10025), Offered(10026), Offered(10027), Offered(10028),
  /*  40 */ Offered(10029), kEmpty, kEmpty, kEmpty, kEmpty,
  /*  45 */ Offered(10081), Offered(10082), Offered(10079), Offered(10010), kEmpty,
  /*  50 */ kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
  /*  55 */ kEmpty, kEmpty, Hidden(28591), Hidden(28592), Hidden(28593),
  /*  60 */ Hidden(28594), Hidden(28595), Hidden(28596), Hidden(28597), Hidden(28598),
  /*  65 */ Hidden(28599), Hidden(28600), Hidden(28603), Hidden(28604), Hidden(28605),
  /*  70 */ kEmpty, Offered(437), Offered(737), Offered(775), Offered(850),
  /*  75 */ Offered(851), Offered(855), Offered(857), Offered(860), Offered(861),
  /*  80 */ Offered(862), Offered(863), Offered(864), Offered(865), Offered(866),
  /*  85 */ Offered(869), Offered(932), Offered(936), Offered(950), Offered(1250),
  /*  90 */ Offered(1254), Offered(1255), Offered(1256), Offered(1257), Offered(1258),
  /*  95 */ Offered(1361), kEmpty, kEmpty, kEmpty, kEmpty,
  /* 100 */ kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
  /* 105 */ kEmpty, Offered(54936), kEmpty, kEmpty, kEmpty,
  /* 110 */ kEmpty, kEmpty, Offered(50220), kEmpty, kEmpty,
  /* 115 */ kEmpty, Offered(50227), kEmpty, Offered(50225), kEmpty,
  /* 120 */ kEmpty, kEmpty, kEmpty, kEmpty, Offered(20866),
  /* 125 */ kEmpty, Offered(52936), kEmpty, kEmpty, Offered(21866),
  /* 130 */ kEmpty, kEmpty, kEmpty, kEmpty, kEmpty,
};
// clang-format on

}  // namespace vgp
