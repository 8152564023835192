# Writes the help folder's pages from resources/help/topics.txt.
#   cmake -DTOPICS=<topics.txt> -DOUT=<help folder> -P make_help.cmake
# Each line "folder/file|title|text" becomes one page; "Reference Center/index.html"
# lists the pages of that folder in the order of the table.

function(html_escape text out)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(write_page path title body)
  html_escape("${title}" title)
  file(WRITE "${OUT}/${path}"
    "<!DOCTYPE html>\n<html lang=\"zh-CN\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<title>${title} - Quillory 帮助</title>\n"
    "<style>body{font-family:sans-serif;max-width:42em;margin:2em auto;line-height:1.6}</style>\n"
    "</head>\n<body>\n<h1>${title}</h1>\n${body}</body>\n</html>\n")
endfunction()

file(STRINGS "${TOPICS}" lines ENCODING UTF-8)
set(index "")
foreach(line IN LISTS lines)
  if(line MATCHES "^#" OR line STREQUAL "")
    continue()
  endif()
  if(NOT line MATCHES "^([^|]+)\\|([^|]+)\\|(.+)$")
    message(FATAL_ERROR "help topic line without three fields: ${line}")
  endif()
  set(path "${CMAKE_MATCH_1}")
  set(title "${CMAKE_MATCH_2}")
  html_escape("${CMAKE_MATCH_3}" text)
  string(REPLACE "\\p" "</p>\n<p>" text "${text}")
  set(body "<p>${text}</p>\n")
  if(path MATCHES "^Reference Center/")
    set(body "${body}<p><a href=\"index.html\">返回目录</a></p>\n")
    string(REGEX REPLACE "^Reference Center/" "" file "${path}")
    html_escape("${title}" linked)
    string(APPEND index "<li><a href=\"${file}\">${linked}</a></li>\n")
  endif()
  write_page("${path}" "${title}" "${body}")
endforeach()
write_page("Reference Center/index.html" "参考中心" "<ul>\n${index}</ul>\n")
