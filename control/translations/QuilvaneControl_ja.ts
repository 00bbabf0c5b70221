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
<context>
    <name>KxTextField</name>
    <message>
        <location filename="../qml/KxTextField.qml"/>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <location filename="../qml/KxTextField.qml"/>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <location filename="../qml/KxTextField.qml"/>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <location filename="../qml/KxTextField.qml"/>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <location filename="../qml/KxTextField.qml"/>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
</context>
<context>
    <name>KxFilePath</name>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>Enter %1 Path</source>
        <translation>%1のパスを入力</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>Directory</source>
        <translation>ディレクトリ</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>Open %1 Dialog</source>
        <translation>%1 ダイアログを開く</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>The %1 you specified cannot be found.</source>
        <translation>指定された %1 が見つかりません。</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <location filename="../qml/KxFilePath.qml"/>
        <source>folder</source>
        <translation>フォルダ</translation>
    </message>
</context>
</TS>
