<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>KxDateSelector</name>
    <message>
        <location filename="../qml/KxDateSelector.qml"/>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <location filename="../qml/KxDateSelector.qml"/>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <location filename="../qml/KxDateSelector.qml"/>
        <source>Day</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>QuilvaneControl::KxUtils</name>
    <message>
        <location filename="../KxControlUtils.cpp"/>
        <source>The path specified does not exist.</source>
        <translation>指定されたパスは存在しません。</translation>
    </message>
    <message>
        <location filename="../KxControlUtils.cpp"/>
        <source>The path specified is not a directory.</source>
        <translation>指定されたパスはディレクトリではありません。</translation>
    </message>
    <message>
        <location filename="../KxControlUtils.cpp"/>
        <source>The path specified is not a file.</source>
        <translation>指定されたパスはファイルではありません。</translation>
    </message>
</context>
</TS>
