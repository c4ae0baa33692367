# Sources are collected from whole folder trees, so a new file (or a new sub-folder) needs no
# build edit and no source is left out without a word.
function(collect_sources out)
  set(files)
  foreach(dir IN LISTS ARGN)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND files ${found})
  endforeach()
  list(SORT files)
  set(${out} ${files} PARENT_SCOPE)
endfunction()

# The folders below `root` that hold .cpp files directly, relative to the source folder.
function(source_folders out root)
  file(GLOB_RECURSE found CONFIGURE_DEPENDS RELATIVE ${CMAKE_SOURCE_DIR}
       ${CMAKE_SOURCE_DIR}/${root}/*.cpp)
  set(folders)
  foreach(file IN LISTS found)
    get_filename_component(folder ${file} DIRECTORY)
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  list(SORT folders)
  set(${out} ${folders} PARENT_SCOPE)
endfunction()
