#!/usr/bin/env bash
# CI's closing line counts the test cases of ctest's JUnit file; a test that could not
# run counts as failed, not as skipped.
set -u
summary=$1/.ci/junit_summary
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# The test cases as ctest 3.25 writes them (their output cut).
cat >"$work/mixed.xml" <<'XML'
<?xml version="1.0" encoding="UTF-8"?>
<testsuite name="Linux-c++"
	tests="6"
	failures="1"
	disabled="1"
	skipped="3"
	hostname="vm"
	time="0"
	>
	<testcase name="ok" classname="ok" time="0.002" status="run">
		<system-out>&lt;testcase name="printed" status="fail"&gt;
</system-out>
	</testcase>
	<testcase name="bad" classname="bad" time="0.002" status="fail">
		<failure message=""/>
		<system-out></system-out>
	</testcase>
	<testcase name="skip77" classname="skip77" time="0.002" status="notrun">
		<skipped message="SKIP_RETURN_CODE=77"/>
		<system-out></system-out>
	</testcase>
	<testcase name="skipped" classname="skipped" time="0.006" status="notrun">
		<skipped message="SKIP_REGULAR_EXPRESSION_MATCHED"/>
		<system-out></system-out>
	</testcase>
	<testcase name="missing" classname="missing" time="0" status="notrun">
		<skipped message="Unable to find executable"/>
		<system-out></system-out>
	</testcase>
	<testcase name="dis" classname="dis" time="0" status="disabled">
	</testcase>
</testsuite>
XML
check "passes, a failure, two skips, a missing executable, a disabled test" \
  "ci: 1 passed, 2 failed, 3 skipped" "$("$summary" "$work/mixed.xml")"
sed -n '1,/<\/testcase>/p' "$work/mixed.xml" >"$work/one.xml" && echo '</testsuite>' >>"$work/one.xml"
check "one passing test" "ci: 1 passed, 0 failed, 0 skipped" "$("$summary" "$work/one.xml")"
check "no JUnit file: no test ran" "ci: no test ran (the build failed)" "$("$summary" "$work/none.xml")"
finish && [ "$passes" -gt 0 ]
