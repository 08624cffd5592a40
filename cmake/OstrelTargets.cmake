# Warnings for the project's own targets; third-party headers stay quiet as system includes. A switch
# over an enum that misses one of its values is an error: per-kind functions list every kind.
function(ostrel_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor -Werror=switch)
endfunction()

# A layer library: one folder under src/ with its sources listed and the libraries it includes.
# Each library records the project libraries it links, so that the include check can compare them
# with what its files include (see ostrel_write_layer_map).
function(ostrel_library target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
  if(arg_SOURCES)
    add_library(${target} ${arg_SOURCES})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${arg_LINKS})
    ostrel_warnings(${target})
  else()
    add_library(${target} INTERFACE)
    target_include_directories(${target} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(${target} INTERFACE ${arg_LINKS})
  endif()
  set(project_links "")
  foreach(link IN LISTS arg_LINKS)
    if(link MATCHES "^ostrel_")
      list(APPEND project_links ${link})
    endif()
  endforeach()
  list(JOIN project_links "," joined_links)
  file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set_property(GLOBAL APPEND PROPERTY OSTREL_LAYER_MAP "${folder} ${target}: ${joined_links}")
endfunction()

# Writes one line per layer library, "src/folder ostrel_folder: ostrel_a,ostrel_b", for the include check.
function(ostrel_write_layer_map path)
  get_property(lines GLOBAL PROPERTY OSTREL_LAYER_MAP)
  list(JOIN lines "\n" content)
  file(WRITE ${path} "${content}\n")
endfunction()
