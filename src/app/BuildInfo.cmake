# Writes OUT, the build's version and commit, and touches it only when they changed (run at
# every build, so the commit is the one the sources came from). Needs SOURCE_DIR, VERSION, OUT.
execute_process(COMMAND git -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12 --exclude "*"
                OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
if(failed OR commit STREQUAL "")
  set(commit unknown)
endif()
set(text "#include \"app/Version.h\"\n\nnamespace app {\n\nstd::string versionLine() { return \"splatfall ${VERSION} (commit ${commit})\"; }\n\n}  // namespace app\n")
file(WRITE "${OUT}.new" "${text}")
file(COPY_FILE "${OUT}.new" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.new")
