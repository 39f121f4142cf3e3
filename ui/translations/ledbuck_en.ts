<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>CalculatorLayout</name>
    <message>
        <source>试算记录</source>
        <translation>History</translation>
    </message>
    <message>
        <source>最高输入电压</source>
        <translation>Vin max</translation>
    </message>
    <message>
        <source>最高LED电压</source>
        <translation>VLED max</translation>
    </message>
    <message>
        <source>LED电流</source>
        <translation>ILED</translation>
    </message>
    <message>
        <source>调光频率</source>
        <translation>f_dim</translation>
    </message>
    <message>
        <source>试算</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>清除记录</source>
        <translation>Clear history</translation>
    </message>
    <message>
        <source>RQ4860试算</source>
        <translation>RQ4860 Calculator</translation>
    </message>
    <message>
        <source>客服</source>
        <translation>Help</translation>
    </message>
</context>
<context>
    <name>DesignAids</name>
    <message>
        <source>选用 %1W</source>
        <translation>use %1W</translation>
    </message>
    <message>
        <source>需要大于3W的电阻</source>
        <translation>needs a resistor above 3W</translation>
    </message>
    <message>
        <source>%1电阻: %2ohm，LED电流 %3A (误差 %4%)，功率 %5W，%6</source>
        <translation>%1 resistor: %2ohm, LED current %3A (error %4%), power %5W, %6</translation>
    </message>
    <message>
        <source>E12电感: %1uH，纹波 %2A (LED电流的 %3%)，峰值电流 %4A，耐流 %5A</source>
        <translation>E12 inductor: %1uH, ripple %2A (%3% of the LED current), peak current %4A, rating %5A</translation>
    </message>
    <message>
        <source>250kHz至25kHz之间没有满足最小导通时间1.5us的频率：25kHz时导通时间仅%1us</source>
        <translation>No frequency from 250kHz to 25kHz meets the minimum on-time of 1.5us: at 25kHz the on-time is only %1us</translation>
    </message>
    <message>
        <source>250kHz至25kHz之间没有满足最小关断时间1.2us的频率：25kHz时关断时间仅%1us</source>
        <translation>No frequency from 250kHz to 25kHz meets the minimum off-time of 1.2us: at 25kHz the off-time is only %1us</translation>
    </message>
    <message>
        <source>警告: %1</source>
        <translation>Warning: %1</translation>
    </message>
    <message>
        <source>调光对比度: %1:1</source>
        <translation>Dimming contrast: %1:1</translation>
    </message>
</context>
<context>
    <name>RecordFile</name>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>This is a folder</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>This is not a regular file</translation>
    </message>
    <message>
        <source>文本文件 (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>保存记录</source>
        <translation>Save History</translation>
    </message>
    <message>
        <source>试算记录</source>
        <translation>History</translation>
    </message>
</context>
<context>
    <name>ledbuck::RunCalculation</name>
    <message>
        <source>耐压: </source>
        <translation>Vmax: </translation>
    </message>
    <message>
        <source>耐流: </source>
        <translation>Imax: </translation>
    </message>
    <message>
        <source>工作频率: </source>
        <translation>f_sw: </translation>
    </message>
    <message>
        <source>电阻值: </source>
        <translation>Rs: </translation>
    </message>
    <message>
        <source>电感值: </source>
        <translation>Inductor: </translation>
    </message>
    <message>
        <source>调光频率: </source>
        <translation>f_dim: </translation>
    </message>
    <message>
        <source>最小占空比: </source>
        <translation>Min duty: </translation>
    </message>
    <message>
        <source>峰值电流: </source>
        <translation>Ipeak: </translation>
    </message>
    <message>
        <source>电阻功率: </source>
        <translation>Power: </translation>
    </message>
    <message>
        <source>输出电容: </source>
        <translation>Cout: </translation>
    </message>
    <message>
        <source>建议电感值: </source>
        <translation>Suggested L: </translation>
    </message>
    <message>
        <source>Vin: </source>
        <translation>Vin: </translation>
    </message>
    <message>
        <source>VLED: </source>
        <translation>VLED: </translation>
    </message>
    <message>
        <source>ILED: </source>
        <translation>ILED: </translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4860是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4860 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
    <message>
        <source>调光频率不得大于20kHz</source>
        <translation>The dimming frequency must not exceed 20kHz</translation>
    </message>
    <message>
        <source>Toff_max Limit!</source>
        <translation>Toff_max Limit!</translation>
    </message>
    <message>
        <source>输入电压不得大于100V</source>
        <translation>The input voltage must not exceed 100V</translation>
    </message>
    <message>
        <source>RQ4870/RQ4871是降压型IC，输入电压必须大于LED电压</source>
        <translation>The RQ4870/RQ4871 is a step-down IC: the input voltage must be higher than the LED voltage</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::ProductSelectWindow</name>
    <message>
        <source>Porduct Select V01</source>
        <translation>Product Select V01</translation>
    </message>
    <message>
        <source>继续</source>
        <translation>Continue</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::RecordList</name>
    <message>
        <source>保存记录</source>
        <translation>Save History</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制整条记录</source>
        <translation>Copy Whole Record</translation>
    </message>
    <message>
        <source>全选</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>保存记录…</source>
        <translation>Save History…</translation>
    </message>
    <message>
        <source>无法保存记录到“%1”：
%2</source>
        <translation>Cannot save the history to “%1”:
%2</translation>
    </message>
</context>
<context>
    <name>ledbuck::ui::SchematicPicture</name>
    <message>
        <source>复制结果</source>
        <translation>Copy Results</translation>
    </message>
    <message>
        <source>复制图片</source>
        <translation>Copy Picture</translation>
    </message>
</context>
</TS>
