# The web editor's page code comes from its npm package at configure time into <build>/monaco/vs and
# never enters the source tree. The tarball runs inside the program's page, so it is checked against the
# pinned integrity before anything is unpacked; a tarball that differs is refused. Without npm or network
# the folder stays empty: the page's boot then fails and the page tests skip.

set(VARNEL_MONACO_VERSION 0.52.2)
set(VARNEL_MONACO_INTEGRITY "sha512-GEQWEZmfkOGLdd3XK8ryrfWz3AIP8YymVXiPHEdewrUq7mh0qrKrfHLNCXcbB6sTnMLnOZ3ztSiKcciFUkIJwQ==")
set(VARNEL_MONACO_DIR ${CMAKE_BINARY_DIR}/monaco)
set(VARNEL_MONACO_LICENCE ${VARNEL_MONACO_DIR}/LICENSE)
set(monaco_stamp ${VARNEL_MONACO_DIR}/${VARNEL_MONACO_VERSION}.stamp)
file(MAKE_DIRECTORY ${VARNEL_MONACO_DIR}/vs)

function(varnel_fetch_monaco)
  find_program(VARNEL_NODE node)
  if(NOT VARNEL_NPM OR NOT VARNEL_NODE)
    message(STATUS "npm or node not found: the web editor's page code is not fetched (${VARNEL_MONACO_DIR}/vs stays empty)")
    return()
  endif()
  set(work ${VARNEL_MONACO_DIR}/fetch)
  file(REMOVE_RECURSE ${work})
  file(MAKE_DIRECTORY ${work})
  execute_process(COMMAND ${VARNEL_NPM} pack --silent --fetch-retries=1 --fetch-timeout=60000 monaco-editor@${VARNEL_MONACO_VERSION}
    WORKING_DIRECTORY ${work} RESULT_VARIABLE packed OUTPUT_QUIET ERROR_QUIET TIMEOUT 300)
  set(tarball ${work}/monaco-editor-${VARNEL_MONACO_VERSION}.tgz)
  if(NOT packed EQUAL 0 OR NOT EXISTS ${tarball})
    message(STATUS "monaco-editor ${VARNEL_MONACO_VERSION} could not be fetched with npm: the web editor's page code is left out")
    file(REMOVE_RECURSE ${work})
    return()
  endif()
  # The integrity is npm's form, base64 of the SHA-512; node computes it the same way.
  execute_process(COMMAND ${VARNEL_NODE} -e
    "process.stdout.write('sha512-'+require('crypto').createHash('sha512').update(require('fs').readFileSync(process.argv[1])).digest('base64'))"
    ${tarball} OUTPUT_VARIABLE integrity RESULT_VARIABLE hashed)
  if(NOT hashed EQUAL 0 OR NOT integrity STREQUAL VARNEL_MONACO_INTEGRITY)
    file(REMOVE_RECURSE ${work})
    message(WARNING "monaco-editor ${VARNEL_MONACO_VERSION} refused: its integrity ${integrity} is not the pinned one")
    return()
  endif()
  execute_process(COMMAND tar xzf ${tarball} package/min/vs package/LICENSE WORKING_DIRECTORY ${work} RESULT_VARIABLE unpacked)
  if(NOT unpacked EQUAL 0)
    file(REMOVE_RECURSE ${work})
    message(STATUS "monaco-editor ${VARNEL_MONACO_VERSION} could not be unpacked: the web editor's page code is left out")
    return()
  endif()
  file(REMOVE_RECURSE ${VARNEL_MONACO_DIR}/vs)
  file(RENAME ${work}/package/min/vs ${VARNEL_MONACO_DIR}/vs)
  file(RENAME ${work}/package/LICENSE ${VARNEL_MONACO_LICENCE})
  file(REMOVE_RECURSE ${work})
  file(TOUCH ${monaco_stamp})
endfunction()

if(NOT EXISTS ${monaco_stamp})
  varnel_fetch_monaco()
endif()
target_compile_definitions(varnel_editor PRIVATE VARNEL_MONACO_DIR="${VARNEL_MONACO_DIR}")
