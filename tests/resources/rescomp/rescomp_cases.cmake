# The resource compiler on small sources: one that it must accept, and one for each
# way a source can be malformed, whose refusal must name the file, the line and
# the fault. Included from tests/CMakeLists.txt.
set(case_dir ${CMAKE_CURRENT_LIST_DIR}/cases)

# One test per case "name|expected": rescomp reads the case's file after the
# given good ones (the case named by "self" is one of them and is read once),
# with the leading arguments, and must pass or refuse with the expected text.
function(add_rescomp_cases group leading self good_files)
  foreach(rescomp_case IN LISTS ARGN)
    string(FIND "${rescomp_case}" "|" bar)
    string(SUBSTRING "${rescomp_case}" 0 ${bar} name)
    math(EXPR rest "${bar} + 1")
    string(SUBSTRING "${rescomp_case}" ${rest} -1 expect)
    set(files "")
    foreach(good IN LISTS good_files)
      list(APPEND files "${case_dir}/${good}.txt")
    endforeach()
    if(NOT name STREQUAL self)
      list(APPEND files "${case_dir}/${name}.txt")
    endif()
    add_test(NAME Rescomp.${group}.${name}
             COMMAND ${CMAKE_COMMAND} -DRESCOMP=$<TARGET_FILE:rescomp> -DOUT=${CMAKE_CURRENT_BINARY_DIR}/rescomp_${name}.cpp
                     "-DARGS=${leading};${files}" "-DEXPECT=${expect}" -P ${CMAKE_CURRENT_LIST_DIR}/expect_rescomp.cmake)
  endforeach()
endfunction()
set(string_cases
  "good_strings|pass"
  "escape_letters|escape_letters.txt:2: error: \\u must be followed by four hexadecimal digits"
  "escape_half_hex|escape_half_hex.txt:2: error: \\u must be followed by four hexadecimal digits"
  "escape_cut|escape_cut.txt:2: error: \\u must be followed by four hexadecimal digits"
  "escape_unknown|escape_unknown.txt:2: error: unknown escape \\q"
  "key_list_letters|key_list_letters.txt:2: error: list key 'Lx.1' must read L<list>.<item>"
  "key_item_suffix|key_item_suffix.txt:2: error: list key 'L0.1x' must read L<list>.<item>"
  "key_id_suffix|key_id_suffix.txt:2: error: key '12a' must be a decimal id"
  "key_id_range|key_id_range.txt:2: error: key '70000' must be a decimal id from 0 to 65535"
  "key_list_huge|key_list_huge.txt:2: error: list key 'L0.99999999999' must read"
  "key_no_list|key_no_list.txt:2: error: no list 7"
  "key_outside_list|key_outside_list.txt:2: error: item 5 lies outside list 0"
  "key_twice|key_twice.txt:3: error: string 100 given twice (first at"
  "utf8_overlong2|utf8_overlong2.txt:2: error: invalid UTF-8: overlong form"
  "utf8_overlong3|utf8_overlong3.txt:2: error: invalid UTF-8: overlong form"
  "utf8_overlong4|utf8_overlong4.txt:2: error: invalid UTF-8: overlong form"
  "utf8_surrogate|utf8_surrogate.txt:2: error: invalid UTF-8: encoded surrogate"
  "utf8_cut|utf8_cut.txt:2: error: invalid UTF-8: cut sequence"
  "utf8_stray|utf8_stray.txt:2: error: invalid UTF-8: a byte that cannot start a character"
  "utf8_beyond|utf8_beyond.txt:2: error: invalid UTF-8: beyond U+10FFFF")
add_rescomp_cases(strings "-l;${case_dir}/lists.txt;--strings" "" "" ${string_cases})

# Menus and accelerator tables, each case read after a good menu and its table.
set(menu_cases
  "good_menu|pass"
  "menu_command_twice|menu_command_twice.txt:5: error: command 100 given twice in menu 9 (first at"
  "menu_unknown_command|menu_unknown_command.txt:4: error: unknown command 103"
  "menu_bad_command|menu_bad_command.txt:4: error: command '10x' must be a decimal id"
  "menu_shortcut_no_key|menu_shortcut_no_key.txt:4: error: item 'a': shortcut 'Ctrl+' names no key"
  "menu_shortcut_misspelt|menu_shortcut_misspelt.txt:4: error: item 'a': shortcut 'Ctlr+N' names no key"
  "menu_shortcut_unbound|menu_shortcut_unbound.txt:4: error: item 'a': accelerator table 8 does not bind 'Ctrl+M' to command 100"
  "menu_shortcut_other_command|menu_shortcut_other_command.txt:4: error: item 'a': accelerator table 8 does not bind 'Ctrl+N' to command 101"
  "menu_access_key_at_end|menu_access_key_at_end.txt:4: error: '&' must be followed by its access key"
  "menu_two_access_keys|menu_two_access_keys.txt:4: error: the text marks more than one access key"
  "menu_popup_open|menu_popup_open.txt:5: error: a pop-up lacks its 'end'"
  "menu_end_alone|menu_end_alone.txt:4: error: 'end' without a pop-up"
  "menu_no_mark|menu_no_mark.txt:4: error: expected '=' or '~' and the text"
  "menu_id_twice|menu_id_twice.txt:2: error: menu 7 given twice (first at"
  "menu_no_table|menu_no_table.txt:3: error: no accelerator table 6"
  "accelerators_key_twice|accelerators_key_twice.txt:4: error: 'Ctrl+N' given twice (first at"
  "accelerators_unknown_command|accelerators_unknown_command.txt:3: error: unknown command 999"
  "accelerators_bad_keys|accelerators_bad_keys.txt:3: error: 'Ctrl+Ctrl+N' names no key")
add_rescomp_cases(menus "-l;${case_dir}/lists.txt;-c;${case_dir}/commands.txt;--menus" good_menu "good_accelerators;good_menu" ${menu_cases})

# Dialog templates, each case read after the two good ones.
set(dialog_cases
  "good_dialog|pass"
  "dialog_control_twice|dialog_control_twice.txt:4: error: control 1001 given twice in dialog 40 (first at"
  "dialog_bad_class|dialog_bad_class.txt:3: error: unknown control class 'textbox'"
  "dialog_bad_style|dialog_bad_style.txt:3: error: unknown control style 'bold'"
  "dialog_bad_id|dialog_bad_id.txt:3: error: control id '0' must be -1 or 1 to 65535"
  "dialog_id_text|dialog_id_text.txt:3: error: control id '10x' must be -1 or 1 to 65535"
  "dialog_no_group|dialog_no_group.txt:3: error: no group box 1002 before this control"
  "dialog_beside_first|dialog_beside_first.txt:3: error: 'beside' needs a control before it"
  "dialog_short_geometry|dialog_short_geometry.txt:3: error: expected at <x> <y> <width> <height>"
  "dialog_place_and_hint|dialog_place_and_hint.txt:3: error: a control with its place given takes no layout hint"
  "dialog_over_unknown|dialog_over_unknown.txt:3: error: no control 1002 before this control"
  "dialog_over_and_hint|dialog_over_and_hint.txt:4: error: a control over another takes its place and no other hint"
  "dialog_title_late|dialog_title_late.txt:4: error: the dialog's own lines come before its controls"
  "dialog_bad_escape|dialog_bad_escape.txt:3: error: \\u must be followed by four hexadecimal digits"
  "dialog_text_without_mark|dialog_text_without_mark.txt:3: error: unknown control style 'a'"
  "dialog_id_twice|dialog_id_twice.txt:2: error: dialog 30 given twice (first at"
  "dialog_access_key_at_end|dialog_access_key_at_end.txt:3: error: '&' must be followed by its access key")
add_rescomp_cases(dialogs "-l;${case_dir}/lists.txt;--dialogs" good_dialog "good_dialog;good_dialog_hints" ${dialog_cases})

# Compiled menu descriptions: core commands by menu number and row.
set(description_cases
  "good_description|pass"
  "description_unknown_command|description_unknown_command.txt:3: error: unknown command 5"
  "description_no_command|description_no_command.txt:3: error: menu number 84 binds no command"
  "description_wrong_row|description_wrong_row.txt:3: error: menu number 0 maps to row 0, not 3"
  "description_title_word|description_title_word.txt:3: error: expected title <1 to 22>"
  "description_title_text|description_title_text.txt:3: error: a record's title must be plain ASCII"
  "description_open_popup|description_open_popup.txt:3: error: a pop-up lacks its 'end'")
add_rescomp_cases(descriptions "-l;${case_dir}/lists.txt;-c;${case_dir}/commands.txt;--menus" "" "" ${description_cases})
