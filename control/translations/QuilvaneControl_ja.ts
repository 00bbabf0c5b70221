<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ja_JP" sourcelanguage="en_US">
<context>
    <name>KxDateSelector</name>
    <message>
        <source>Year</source>
        <translation>年</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>月</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>日</translation>
    </message>
</context>
<context>
    <name>KxDialog</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
</context>
<context>
    <name>KxFilePath</name>
    <message>
        <source>Enter %1 Path</source>
        <translation>%1のパスを入力</translation>
    </message>
    <message>
        <source>Directory</source>
        <translation>ディレクトリ</translation>
    </message>
    <message>
        <source>File</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>Open %1 Dialog</source>
        <translation>%1 ダイアログを開く</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>フォルダ</translation>
    </message>
    <message>
        <source>The %1 you specified cannot be found.</source>
        <translation>指定された %1 が見つかりません。</translation>
    </message>
    <message>
        <source>file</source>
        <translation>ファイル</translation>
    </message>
    <message>
        <source>folder</source>
        <translation>フォルダ</translation>
    </message>
</context>
<context>
    <name>KxFloatingBase</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Close (%1)</source>
        <translation>閉じる（%1）</translation>
    </message>
    <message>
        <source>Disable Semi-Transparent (%1)</source>
        <translation>半透明を解除（%1）</translation>
    </message>
    <message>
        <source>Enable Semi-Transparent (%1)</source>
        <translation>半透明にする（%1）</translation>
    </message>
</context>
<context>
    <name>KxFloatingBox</name>
    <message>
        <source>Untitled</source>
        <translation>無題</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>閉じる</translation>
    </message>
</context>
<context>
    <name>KxListView</name>
    <message>
        <source>No Data</source>
        <translation>データがありません</translation>
    </message>
</context>
<context>
    <name>KxMessageArea</name>
    <message>
        <source>Any Messages....</source>
        <translation>メッセージ....</translation>
    </message>
</context>
<context>
    <name>KxTextField</name>
    <message>
        <source>Undo</source>
        <translation>元に戻す</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>やり直し</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>切り取り</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>コピー</translation>
    </message>
    <message>
        <source>Paste</source>
        <translation>貼り付け</translation>
    </message>
</context>
<context>
    <name>QuilvaneControl::KxUtils</name>
    <message>
        <source>The path specified does not exist.</source>
        <translation>指定されたパスは存在しません。</translation>
    </message>
    <message>
        <source>The path specified is not a directory.</source>
        <translation>指定されたパスはディレクトリではありません。</translation>
    </message>
    <message>
        <source>The path specified is not a file.</source>
        <translation>指定されたパスはファイルではありません。</translation>
    </message>
</context>
</TS>
