# Writes the page's service worker (sw.js) from its template: the list of the
# page's files and a version that is the hash of their contents, so that
# every build with other files gets a worker, and a cache, of its own.
# cmake -DPAGE_DIR=... -DTEMPLATE=... -P PageWorker.cmake
file(GLOB page_files RELATIVE "${PAGE_DIR}" "${PAGE_DIR}/*")
list(REMOVE_ITEM page_files sw.js)
list(SORT page_files)
set(listing "")
set(names "")
foreach(name IN LISTS page_files)
  # Brotli copies are how the server sends a file, not files of the page.
  if(IS_DIRECTORY "${PAGE_DIR}/${name}" OR name MATCHES "^\\." OR name MATCHES "\\.br$")
    continue()
  endif()
  file(SHA256 "${PAGE_DIR}/${name}" digest)
  string(APPEND listing "${name} ${digest}\n")
  list(APPEND names "'${name}'")
endforeach()
string(SHA256 version "${listing}")
string(SUBSTRING "${version}" 0 16 QUILLMOOR_PAGE_VERSION)
list(JOIN names ", " QUILLMOOR_PAGE_FILES)
configure_file("${TEMPLATE}" "${PAGE_DIR}/sw.js" @ONLY)
